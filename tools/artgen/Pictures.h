#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

namespace artgen {

// Renders one picture entry of artwork/pictures.json: {"file", "size": [w, h], "recipe", ...}.
// The recipe's own parameters sit beside those keys. Returns false (with a message) for an
// unknown recipe or bad parameters.
bool renderPicture(const rapidjson::Value& entry, std::vector<uint8_t>& png);

// Names of all recipes, for the docs and error messages.
std::vector<std::string> pictureRecipes();

// A recipe draws one picture on a canvas of the entry's size from the entry's parameters.
using PictureRecipe = std::function<bool(Canvas&, const rapidjson::Value&)>;

// A scene's recipes live in files of their own (tools/artgen/scenes/<scene>/) and add
// themselves to the table with one static object:
//
//   const PictureRecipes kRecipes{{"mc_cloth", cloth}, {"mc_scissors", scissors}};
//
// A name that is already taken is reported and the generator fails.
class PictureRecipes {
  public:
    PictureRecipes(std::initializer_list<std::pair<const char*, PictureRecipe>> recipes);
};

// A colour parameter: a palette name or [r, g, b(, a)] in 0-255; `def` (a palette name) when
// the key is missing.
Rgba colourParam(const rapidjson::Value& v, const char* key, const std::string& def);

}  // namespace artgen
