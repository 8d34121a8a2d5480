#include "Recipes.h"

#include <cstdio>
#include <map>

namespace artgen {

namespace {
std::map<std::string, Recipe>& registry() {
    static std::map<std::string, Recipe> table;
    return table;
}
}  // namespace

RecipeRegistrar::RecipeRegistrar(const char* name, Recipe recipe) {
    if (!registry().emplace(name, std::move(recipe)).second)
        std::fprintf(stderr, "artgen: recipe \"%s\" registered twice\n", name);
}

const Recipe* findSceneRecipe(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> sceneRecipeNames() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : registry())
        out.push_back(name);
    return out;
}

}  // namespace artgen
