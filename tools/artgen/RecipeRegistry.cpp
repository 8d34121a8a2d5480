/*
 * Holds one process-wide map from recipe name to drawing function, where the first registration of
 * a name wins and a refused one sets a flag that stays set for the rest of the run.
 */
#include "RecipeRegistry.h"

#include <cstdio>
#include <map>
#include <vector>

namespace artgen {

namespace {
// Built on first use, so registrations from other files' static initialisers are safe.
std::map<std::string, PictureRecipe>& table() {
    // Allocated with new and never deleted, so the map outlives other static objects at exit.
    static auto* recipes = new std::map<std::string, PictureRecipe>();
    return *recipes;
}
bool& conflicts() {
    static bool any = false;
    return any;
}
}  // namespace

bool registerPictureRecipe(const std::string& name, PictureRecipe recipe) {
    if (name.empty() || !recipe || !table().emplace(name, std::move(recipe)).second) {
        std::fprintf(stderr, "artgen: recipe \"%s\" registered twice (or empty)\n", name.c_str());
        conflicts() = true;
        return false;
    }
    return true;
}

const PictureRecipe* findRegisteredRecipe(const std::string& name) {
    auto it = table().find(name);
    // The pointer stays valid as later recipes are added, since std::map never moves its nodes.
    return it == table().end() ? nullptr : &it->second;
}

std::vector<std::string> registeredRecipes() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : table())
        out.push_back(name);
    return out;
}

bool registryHasConflicts() {
    return conflicts();
}

}  // namespace artgen
