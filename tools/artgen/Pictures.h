#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Renders one picture entry of artwork/pictures.json: {"file", "size": [w, h], "recipe", ...}.
// The recipe's own parameters sit beside those keys. Returns false (with a message) for an
// unknown recipe or bad parameters.
bool renderPicture(const rapidjson::Value& entry, std::vector<uint8_t>& png);

// Names of all recipes, for the docs and error messages.
std::vector<std::string> pictureRecipes();

}  // namespace artgen
