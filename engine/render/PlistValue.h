#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sprout {

// A value of an XML property list: dictionary, array, string, real, integer, boolean (dates and
// data are kept as strings). parse() reads the XML form (<plist><dict>...</dict></plist>) and
// fails, with a message, on anything malformed. Nesting depth is limited.
class PlistValue {
  public:
    enum class Type { None, Dict, Array, String, Real, Integer, Boolean };

    static std::optional<PlistValue> parse(const std::string& xml, std::string* error = nullptr);

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isNumber() const {
        return type_ == Type::Real || type_ == Type::Integer || type_ == Type::Boolean;
    }

    // Numbers (and "true"/"false", and strings holding a number) as a float; `fallback` otherwise.
    double asNumber(double fallback = 0.0) const;
    const std::string& asString() const { return string_; }
    bool asBool(bool fallback = false) const;

    // Dictionary access (keys in file order is not kept; look-up by name).
    const std::map<std::string, PlistValue>& getDict() const { return dict_; }
    const PlistValue* find(const std::string& key) const;
    const std::vector<PlistValue>& getArray() const { return array_; }

  private:
    friend class PlistParser;
    Type type_ = Type::None;
    std::string string_;
    double number_ = 0.0;
    std::map<std::string, PlistValue> dict_;
    std::vector<PlistValue> array_;
};

}  // namespace sprout
