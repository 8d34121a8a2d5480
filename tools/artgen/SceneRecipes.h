#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <string>

#include "Canvas.h"

namespace artgen {

// A picture recipe: draws one entry of pictures.json on a canvas of the entry's size.
using Recipe = std::function<bool(Canvas&, const rapidjson::Value&)>;
using RecipeTable = std::map<std::string, Recipe>;

// Each scene's own recipes live in its own source files under scenes/ and are added to the
// generator's table here.
void addBatheRecipes(RecipeTable& table);

}  // namespace artgen
