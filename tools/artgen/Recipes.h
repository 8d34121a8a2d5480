#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// A picture recipe: draws on a canvas of the entry's size from the entry's own parameters.
using Recipe = std::function<bool(Canvas&, const rapidjson::Value&)>;

// Recipes that live beside a scene (tools/artgen/scenes/<scene>/...) register themselves with
// one RecipeRegistrar each, at start-up; the built-in recipes of Pictures.cpp come first.
struct RecipeRegistrar {
    RecipeRegistrar(const char* name, Recipe recipe);
};

// A colour parameter of a recipe: a palette name or [r, g, b(, a)] in 0-255; `def` (a palette
// name) when the key is missing or holds neither.
Rgba colourParam(const rapidjson::Value& p, const char* key, const std::string& def);

// The registered scene recipe of that name, or null.
const Recipe* findSceneRecipe(const std::string& name);
std::vector<std::string> sceneRecipeNames();

}  // namespace artgen
