#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Json.h"

namespace artgen {

// A screen whose art sources are made in code (tools/artgen/scenes/<screen>/), for art with
// many similar parts (numbered pieces, animation layouts with timelines). The builder returns
// one JSON object with the same entries as the files under artwork/:
//   {"pictures": [...], "particles": [...], "sounds": [...], "layouts": {"name.csb": {...}}}
// Every key is optional. The generator treats the entries exactly like those of the files.
using SceneArtBuilder = std::function<std::string()>;

// Picture recipes of a screen's own source files, used from its picture entries like the
// shared recipes of Pictures.cpp.
using PictureRecipe = std::function<bool(Canvas&, const rapidjson::Value&)>;

// Registers at static initialisation, from the screen's own source file:
//   const SceneArtRegistration kPlay("play", [] { return buildPlayArt(); });
struct SceneArtRegistration {
    SceneArtRegistration(const char* name, SceneArtBuilder builder);
};
struct PictureRecipeRegistration {
    PictureRecipeRegistration(const char* name, PictureRecipe recipe);
};

// Registered screens, sorted by name (the output does not depend on link order).
std::vector<std::pair<std::string, SceneArtBuilder>> sceneArts();
// A registered recipe, or null.
const PictureRecipe* findSceneRecipe(const std::string& name);

}  // namespace artgen
