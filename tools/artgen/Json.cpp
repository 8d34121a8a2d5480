/*
 * Reads a JSON file into a document and looks values up in it by key, falling back to a default or
 * an empty list when the key is missing or holds another type. loadJson comes first; the getters
 * then take the document or a value inside it. Each getter that calls FindMember tests IsObject
 * before it, because RapidJSON allows that call on objects alone.
 */
#include "Json.h"

#include <rapidjson/error/en.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace artgen {

bool loadJson(const std::string& path, rapidjson::Document& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Parse copies the strings into the document's own allocator, so text may go away when the
    // function returns.
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        std::fprintf(stderr, "artgen: %s: JSON error at offset %zu: %s\n", path.c_str(),
                     doc.GetErrorOffset(), rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    return true;
}

std::string getString(const rapidjson::Value& v, const char* key, const std::string& def) {
    if (!v.IsObject()) return def;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsString()) return def;
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

double getNumber(const rapidjson::Value& v, const char* key, double def) {
    if (!v.IsObject()) return def;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsNumber()) return def;
    return it->value.GetDouble();
}

int getInt(const rapidjson::Value& v, const char* key, int def) {
    // Goes through double and cuts the fraction off towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(getNumber(v, key, def));
}

bool getBool(const rapidjson::Value& v, const char* key, bool def) {
    if (!v.IsObject()) return def;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsBool()) return def;
    return it->value.GetBool();
}

std::vector<double> getNumbers(const rapidjson::Value& v, const char* key) {
    std::vector<double> out;
    if (!v.IsObject()) return out;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsArray()) return out;
    // Elements that are not numbers are dropped and later ones move up: [1, "a", 3] gives {1, 3}.
    for (const auto& e : it->value.GetArray())
        if (e.IsNumber()) out.push_back(e.GetDouble());
    return out;
}

std::vector<std::string> getStrings(const rapidjson::Value& v, const char* key) {
    std::vector<std::string> out;
    if (!v.IsObject()) return out;
    auto it = v.FindMember(key);
    if (it == v.MemberEnd()) return out;
    // A bare string counts as a list of one, so "x" and ["x"] give the same result.
    if (it->value.IsString()) {
        out.emplace_back(it->value.GetString());
    } else if (it->value.IsArray()) {
        for (const auto& e : it->value.GetArray())
            if (e.IsString()) out.emplace_back(e.GetString());
    }
    return out;
}

}  // namespace artgen
