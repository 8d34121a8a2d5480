#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace artgen {

// A layout read from our scene format ("sprout-scene", version 1; docs/scene-format.md), as far
// as the generator needs it: checking layouts and drawing previews.
struct SceneNode {
    std::string type = "node";
    std::string name;
    int tag = -1;
    double x = 0, y = 0;
    double ax = 0, ay = 0;
    bool hasSize = false;
    double w = 0, h = 0;
    double sx = 1, sy = 1;
    double rotation = 0;
    bool visible = true;
    int opacity = 255;
    int z = 0;
    bool cascadeOpacity = true;
    std::string picture;  // sprite, loadingbar
    std::string plist;    // particle
    std::string text;     // text, bmtext
    std::string fnt;      // bmtext
    double fontSize = 24;
    double areaW = 0, areaH = 0;
    std::string hAlign = "left";
    double percent = 100;
    std::vector<std::unique_ptr<SceneNode>> children;
};

struct Scene {
    std::unique_ptr<SceneNode> root;
    struct Track {
        std::string node;  // path, or empty with id >= 0
        int id = -1;
        std::string property;
    };
    std::vector<Track> tracks;
};

// Parses a scene document; appends readable problems to `errors` and returns false on any.
bool parseScene(const rapidjson::Value& doc, Scene& scene, std::vector<std::string>& errors);

// Finds a node by a path of names below the root ("" is the root).
const SceneNode* findPath(const SceneNode& root, const std::string& path);

}  // namespace artgen
