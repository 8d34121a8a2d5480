#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sprout {

// A read-only view of one value inside a JsonDocument (valid while the document lives). Every
// lookup is safe: a member or index that is not there, or a lookup on a value of another type,
// gives the missing value, whose getters return their fallbacks.
class JsonValue {
  public:
    JsonValue() = default;

    // False for the missing value.
    bool exists() const { return value_ != nullptr; }
    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isBool() const;
    // Any number; isInt for integers that fit in 32 bits, isInt64 in 64 bits.
    bool isNumber() const;
    bool isInt() const;
    bool isInt64() const;

    // A member of an object.
    JsonValue operator[](std::string_view key) const;
    bool has(std::string_view key) const { return (*this)[key].exists(); }
    // An element of an array.
    JsonValue operator[](size_t index) const;
    JsonValue at(size_t index) const { return (*this)[index]; }
    // Elements of an array or members of an object; 0 otherwise.
    size_t size() const;
    // The members of an object, in document order.
    std::vector<std::pair<std::string_view, JsonValue>> members() const;

    // The value, or `fallback` when it is not of that type.
    std::string_view asStringView(std::string_view fallback = {}) const;
    std::string asString(const std::string& fallback = {}) const;
    int asInt(int fallback = 0) const;
    int64_t asInt64(int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    // The engine's own readers reach the parsed value (a const rapidjson::Value*).
    const void* raw() const { return value_; }
    static JsonValue fromRaw(const void* value) { return JsonValue(value); }

  private:
    explicit JsonValue(const void* value) : value_(value) {}
    const void* value_ = nullptr;
};

}  // namespace sprout
