/*
 * Keeps the table of recipes that RecipeRegistrar objects fill from their constructors, looks them
 * up by name, and reads colour parameters for the drawing code.
 */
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
    // emplace leaves an existing entry alone, so the first recipe of a name stays and a later one
    // is only reported.
    if (!registry().emplace(name, std::move(recipe)).second)
        std::fprintf(stderr, "artgen: recipe \"%s\" registered twice\n", name);
}

Rgba colourParam(const rapidjson::Value& p, const char* key, const std::string& def) {
    if (p.IsObject()) {
        auto it = p.FindMember(key);
        if (it != p.MemberEnd()) {
            if (it->value.IsString()) return palette::colour(it->value.GetString());
            if (it->value.IsArray() && it->value.Size() >= 3) {
                const auto& a = it->value.GetArray();
                // The elements must be numbers. [255, 51, 0] becomes (1, 0.2, 0) with alpha 1,
                // because a three-element array means opaque.
                return Rgba{a[0].GetDouble() / 255, a[1].GetDouble() / 255, a[2].GetDouble() / 255,
                            a.Size() > 3 ? a[3].GetDouble() / 255 : 1.0};
            }
        }
    }
    return palette::colour(def);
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
