#include "SceneArt.h"

#include <algorithm>
#include <map>

namespace artgen {

namespace {

std::vector<std::pair<std::string, SceneArtBuilder>>& builders() {
    static std::vector<std::pair<std::string, SceneArtBuilder>> list;
    return list;
}

std::map<std::string, PictureRecipe>& recipeTable() {
    static std::map<std::string, PictureRecipe> table;
    return table;
}

}  // namespace

SceneArtRegistration::SceneArtRegistration(const char* name, SceneArtBuilder builder) {
    builders().emplace_back(name, std::move(builder));
}

PictureRecipeRegistration::PictureRecipeRegistration(const char* name, PictureRecipe recipe) {
    recipeTable()[name] = std::move(recipe);
}

std::vector<std::pair<std::string, SceneArtBuilder>> sceneArts() {
    auto list = builders();
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

const PictureRecipe* findSceneRecipe(const std::string& name) {
    auto it = recipeTable().find(name);
    return it == recipeTable().end() ? nullptr : &it->second;
}

}  // namespace artgen
