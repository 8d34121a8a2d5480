/*
 * Answers type questions, lookups and typed reads on one rapidjson value held as an untyped
 * pointer. Lookups and getters first ask the matching type test, which is false for a null
 * pointer, so a chain of lookups through absent data ends in a fallback and not in a failed
 * rapidjson assertion.
 */
#include "engine/json/JsonValue.h"

#include "rapidjson/document.h"

namespace sprout {

namespace {
const rapidjson::Value* v(const void* p) {
    return static_cast<const rapidjson::Value*>(p);
}
}  // namespace

// A JSON null is a value that exists; the missing value gives false here.
bool JsonValue::isNull() const {
    return value_ && v(value_)->IsNull();
}
bool JsonValue::isObject() const {
    return value_ && v(value_)->IsObject();
}
bool JsonValue::isArray() const {
    return value_ && v(value_)->IsArray();
}
bool JsonValue::isString() const {
    return value_ && v(value_)->IsString();
}
bool JsonValue::isBool() const {
    return value_ && v(value_)->IsBool();
}
bool JsonValue::isNumber() const {
    return value_ && v(value_)->IsNumber();
}
bool JsonValue::isInt() const {
    return value_ && v(value_)->IsInt();
}
bool JsonValue::isInt64() const {
    return value_ && v(value_)->IsInt64();
}

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject()) return {};
    const auto& o = *v(value_);
    // The key is wrapped with its length and not copied, so it needs no terminating zero. With
    // duplicate names the search gives the first.
    auto it = o.FindMember(rapidjson::Value(
        rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size()))));
    return it == o.MemberEnd() ? JsonValue() : JsonValue(&it->value);
}

JsonValue JsonValue::operator[](size_t index) const {
    // The range test runs on the full size_t, before the index is narrowed to rapidjson's
    // SizeType.
    if (!isArray() || index >= v(value_)->Size()) return {};
    return JsonValue(&(*v(value_))[static_cast<rapidjson::SizeType>(index)]);
}

size_t JsonValue::size() const {
    if (isArray()) return v(value_)->Size();
    if (isObject()) return v(value_)->MemberCount();
    return 0;
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const {
    std::vector<std::pair<std::string_view, JsonValue>> out;
    if (!isObject()) return out;
    for (const auto& m : v(value_)->GetObject())
        out.emplace_back(std::string_view(m.name.GetString(), m.name.GetStringLength()),
                         JsonValue(&m.value));
    return out;
}

std::string_view JsonValue::asStringView(std::string_view fallback) const {
    if (!isString()) return fallback;
    // Points into the document; the explicit length keeps strings with embedded zeros whole.
    return {v(value_)->GetString(), v(value_)->GetStringLength()};
}

std::string JsonValue::asString(const std::string& fallback) const {
    return isString() ? std::string(asStringView()) : fallback;
}

int JsonValue::asInt(int fallback) const {
    // 3000000000 does not fit and gives the fallback, not a cut value; so does 1.0, which is
    // parsed as a double.
    return isInt() ? v(value_)->GetInt() : fallback;
}

int64_t JsonValue::asInt64(int64_t fallback) const {
    return isInt64() ? v(value_)->GetInt64() : fallback;
}

double JsonValue::asDouble(double fallback) const {
    return isNumber() ? v(value_)->GetDouble() : fallback;
}

bool JsonValue::asBool(bool fallback) const {
    return isBool() ? v(value_)->GetBool() : fallback;
}

}  // namespace sprout
