#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

// A scene whose art sources are made in code (tools/artgen/scenes/<scene>/), for art with many
// similar parts (numbered pieces, animation layouts with timelines); its recipes register with
// RecipeRegistrar (Recipes.h) as any scene's. The builder returns one JSON object with the same
// entries as the files under artwork/:
//   {"pictures": [...], "particles": [...], "sounds": [...], "layouts": {"name.csb": {...}}}
// Every key is optional. The generator treats the entries exactly like those of the files.
using SceneArtBuilder = std::function<std::string()>;

// Registers at static initialisation, from the scene's own source file:
//   const SceneArtRegistration kPlay("play", [] { return buildPlayArt(); });
struct SceneArtRegistration {
    SceneArtRegistration(const char* name, SceneArtBuilder builder);
};

// Registered screens, sorted by name (the output does not depend on link order).
std::vector<std::pair<std::string, SceneArtBuilder>> sceneArts();

}  // namespace artgen
