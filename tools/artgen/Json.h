#pragma once

#include <rapidjson/document.h>

#include <array>
#include <string>
#include <vector>

namespace artgen {

// Reads and parses a JSON file; on failure prints the reason and returns false.
bool loadJson(const std::string& path, rapidjson::Document& doc);

// Lookups with defaults on an object value (missing key or wrong type gives the default).
std::string getString(const rapidjson::Value& v, const char* key, const std::string& def = "");
double getNumber(const rapidjson::Value& v, const char* key, double def = 0);
int getInt(const rapidjson::Value& v, const char* key, int def = 0);
bool getBool(const rapidjson::Value& v, const char* key, bool def = false);
std::vector<double> getNumbers(const rapidjson::Value& v, const char* key);
std::vector<std::string> getStrings(const rapidjson::Value& v, const char* key);

}  // namespace artgen
