/*
 * Turns a JSON layout into a tree of SceneNode and checks it on the way. parseScene tests the
 * header, builds the tree through the recursive parseNode, which also gathers node ids, and then
 * matches each timeline track against those ids or, through findPath, against the node names.
 * Problems go into a shared list while parsing carries on, so one run can report several of them.
 */
#include "Scene.h"

#include <functional>
#include <set>

#include "Json.h"

namespace artgen {

namespace {

// parseNode and drawNode compare against these strings, so a new type has to be added here before
// it is accepted.
const std::set<std::string> kTypes = {"node", "sprite", "particle", "loadingbar", "text", "bmtext"};

// Leaves a and b untouched unless there are exactly two numbers, so the caller's defaults survive
// an absent key. The result tells parseNode whether a size was given.
bool pair(const rapidjson::Value& v, const char* key, double& a, double& b) {
    auto n = getNumbers(v, key);
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Returns a node even for bad input, so callers need no null check. `where` is the parent's path
// and grows with depth, giving messages such as "/menu/button: a sprite needs a picture".
std::unique_ptr<SceneNode> parseNode(const rapidjson::Value& v, const std::string& where,
                                     std::vector<int>& ids, std::vector<std::string>& errors) {
    auto node = std::make_unique<SceneNode>();
    if (!v.IsObject()) {
        errors.push_back(where + ": a node must be an object");
        return node;
    }
    node->type = getString(v, "type");
    if (!kTypes.count(node->type)) {
        errors.push_back(where + ": unknown or missing type \"" + node->type + "\"");
        // Carrying on as a plain node lets the children be checked too.
        node->type = "node";
    }
    node->name = getString(v, "name");
    node->tag = getInt(v, "tag", -1);
    // One list is shared by the whole recursion, so a track can refer to a node at any depth.
    if (v.HasMember("id")) ids.push_back(getInt(v, "id", -1));
    pair(v, "position", node->x, node->y);
    // Has to come before the anchor is read: this sets the default for drawn types, and "anchor"
    // then overrides it. A plain node keeps its lower left corner.
    if (node->type != "node") node->ax = node->ay = 0.5;
    pair(v, "anchor", node->ax, node->ay);
    node->hasSize = pair(v, "size", node->w, node->h);
    pair(v, "scale", node->sx, node->sy);
    node->rotation = getNumber(v, "rotation", 0);
    node->visible = getBool(v, "visible", true);
    node->opacity = getInt(v, "opacity", 255);
    node->z = getInt(v, "z", 0);
    node->cascadeOpacity = getBool(v, "cascadeOpacity", true);
    node->picture = getString(v, "picture");
    node->plist = getString(v, "plist");
    node->text = getString(v, "text");
    node->fnt = getString(v, "fnt");
    node->fontSize = getNumber(v, "fontSize", 24);
    pair(v, "textArea", node->areaW, node->areaH);
    node->hAlign = getString(v, "hAlign", "left");
    node->percent = getNumber(v, "percent", 100);
    const std::string here = where + "/" + (node->name.empty() ? "?" : node->name);
    if ((node->type == "sprite" || node->type == "loadingbar") && node->picture.empty())
        errors.push_back(here + ": a " + node->type + " needs a picture");
    if (node->type == "particle" && node->plist.empty())
        errors.push_back(here + ": a particle node needs a plist");
    if (node->type == "bmtext" && node->fnt.empty())
        errors.push_back(here + ": a bmtext node needs an fnt");
    auto it = v.FindMember("children");
    if (it != v.MemberEnd()) {
        if (!it->value.IsArray()) {
            errors.push_back(here + ": children must be an array");
        } else {
            // Children keep their order in the file, which decides who is drawn on top when z is
            // equal.
            for (const auto& c : it->value.GetArray())
                node->children.push_back(parseNode(c, here, ids, errors));
        }
    }
    return node;
}

}  // namespace

bool parseScene(const rapidjson::Value& doc, Scene& scene, std::vector<std::string>& errors) {
    // Success is judged by growth of the list, so messages already in it from elsewhere do not
    // fail this scene.
    const size_t before = errors.size();
    if (getString(doc, "format") != "sprout-scene") errors.push_back("format is not sprout-scene");
    if (getInt(doc, "version", 0) != 1) errors.push_back("version is not 1");
    auto root = doc.IsObject() ? doc.FindMember("root") : doc.MemberEnd();
    std::vector<int> ids;
    if (!doc.IsObject() || root == doc.MemberEnd()) {
        errors.push_back("no root node");
        // An empty root keeps the pointer non-null, because the timeline check below dereferences
        // it.
        scene.root = std::make_unique<SceneNode>();
    } else {
        scene.root = parseNode(root->value, "", ids, errors);
    }
    auto tl = doc.IsObject() ? doc.FindMember("timeline") : doc.MemberEnd();
    if (doc.IsObject() && tl != doc.MemberEnd()) {
        auto tracks = tl->value.FindMember("tracks");
        if (tracks != tl->value.MemberEnd() && tracks->value.IsArray()) {
            for (const auto& t : tracks->value.GetArray()) {
                Scene::Track track;
                track.node = getString(t, "node");
                track.id = getInt(t, "id", -1);
                track.property = getString(t, "property");
                static const std::set<std::string> props = {"position", "scale",   "rotation",
                                                            "opacity",  "visible", "picture"};
                if (!props.count(track.property))
                    errors.push_back("timeline: unknown property \"" + track.property + "\"");
                // An id of 0 or more takes precedence over the path. With neither, the empty path
                // resolves to the root, so the track passes this test.
                if (track.id >= 0) {
                    bool found = false;
                    for (int id : ids)
                        found = found || id == track.id;
                    if (!found)
                        errors.push_back("timeline: no node with id " + std::to_string(track.id));
                } else if (!findPath(*scene.root, track.node)) {
                    errors.push_back("timeline: no node at \"" + track.node + "\"");
                }
                // The track is stored even when it was reported, so the tracks can be relied on
                // only if parseScene returns true.
                scene.tracks.push_back(track);
            }
        }
    }
    return errors.size() == before;
}

// Descends one name per step: "menu/button" looks for "menu" below the root, then "button" below
// that. A trailing slash changes nothing. The result points into the tree and lives as long as the
// tree does.
const SceneNode* findPath(const SceneNode& root, const std::string& path) {
    const SceneNode* node = &root;
    size_t pos = 0;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        const std::string name = path.substr(pos, slash - pos);
        const SceneNode* next = nullptr;
        // The first child of that name wins; a later sibling with the same name cannot be reached
        // by path.
        for (const auto& c : node->children)
            if (c->name == name) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        pos = slash + 1;
    }
    return node;
}

}  // namespace artgen
