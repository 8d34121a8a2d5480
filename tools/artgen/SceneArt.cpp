/*
 * Collects scene builders in a function-local list, created on first use so that static
 * constructors in any source file can add to it, and hands out sorted copies.
 */
#include "SceneArt.h"

#include <algorithm>

namespace artgen {

namespace {

std::vector<std::pair<std::string, SceneArtBuilder>>& builders() {
    static std::vector<std::pair<std::string, SceneArtBuilder>> list;
    return list;
}

}  // namespace

SceneArtRegistration::SceneArtRegistration(const char* name, SceneArtBuilder builder) {
    builders().emplace_back(name, std::move(builder));
}

std::vector<std::pair<std::string, SceneArtBuilder>> sceneArts() {
    auto list = builders();
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

}  // namespace artgen
