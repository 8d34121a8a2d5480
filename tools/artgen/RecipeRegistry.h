#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "Canvas.h"

namespace artgen {

// A picture recipe: draws into the canvas (already of the entry's size) from the entry's
// parameters; false for bad parameters.
using PictureRecipe = std::function<bool(Canvas&, const rapidjson::Value&)>;

// Recipes of one scene live in files of their own under tools/artgen/scenes/<scene>/ and
// register themselves when the generator starts:
//
//   const bool kRegistered = registerPictureRecipe("dressup_hair", drawHair);
//
// A name that is already taken (by the shared table or another scene) is refused with a message
// and makes every picture of the generator run fail, so two scenes cannot silently share one.
bool registerPictureRecipe(const std::string& name, PictureRecipe recipe);
// The registered recipe of that name, or null.
const PictureRecipe* findRegisteredRecipe(const std::string& name);
// Names of every registered recipe, sorted.
std::vector<std::string> registeredRecipes();
// True when some registration was refused.
bool registryHasConflicts();

}  // namespace artgen
