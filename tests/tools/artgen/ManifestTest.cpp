// Holds the generated asset tree to the asset contract in artwork/manifest.json: every file the
// game names exists where the search paths find it, every layout the game loads has an entry,
// every node the game looks up is there with the right type, and everything a layout, particle
// file or font names exists too. Also checks that the generator's output is reproducible.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The asset tree and the generator come from the build folder, the manifest from the source
// folder, so the tests need a finished build.
const std::string kAssets = std::string(NURSERY_BINARY_DIR) + "/assets";
const std::string kManifest = std::string(NURSERY_SOURCE_DIR) + "/artwork/manifest.json";
const std::string kGenerator = std::string(NURSERY_BINARY_DIR) + "/tools/artgen/nursery-artgen";

// Binary mode keeps every byte as stored, which the PNG checks and the byte comparison rely on. A
// file that cannot be opened gives an empty string, which then fails in parseJson and makes
// pngSize return {0, 0}.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns false on a syntax error or empty text. Success says nothing about the shape of the
// document, so callers still check for the members they need.
bool parseJson(const std::string& text, rapidjson::Document& doc) {
    doc.Parse(text.c_str(), text.size());
    return !doc.HasParseError();
}

// The game's look-up: search paths "common", "sound", "particle" in that order, then the root.
std::string resolve(const std::string& root, const std::string& name) {
    // The first hit wins, so a file under common/ hides one of the same name in the root. A name
    // with its own folder, such as "sound/bg1.mp3", misses in the three search folders and is
    // found by the last, empty prefix.
    for (const char* dir : {"common/", "sound/", "particle/", ""}) {
        const fs::path p = fs::path(root) / (std::string(dir) + name);
        if (fs::is_regular_file(p)) return p.string();
    }
    return "";
}

// The length test must come first: the sizes are unsigned, so for a shorter s the subtraction
// would wrap round to a huge position.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Gives "" for a non-object, an absent key and a non-string value alike, so callers treat an empty
// string as "not given". HasMember has to run before the [] access, which requires the key to
// exist.
std::string str(const rapidjson::Value& v, const char* key) {
    if (!v.IsObject() || !v.HasMember(key) || !v[key].IsString()) return "";
    return v[key].GetString();
}

// Width and height from a PNG header; {0, 0} if it is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string d = readFile(path);
    // 24 bytes cover the 8-byte signature, the first chunk's length and type (4 each), then width
    // and height (4 each). The size test keeps the reads at offsets 16 and 20 within the string.
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // Joins four bytes, highest first: 00 00 01 00 gives 256. The casts matter because a plain
    // char may be signed, and a byte such as 0x80 would then spread its sign over the higher bits.
    auto be32 = [&](size_t o) {
        return (static_cast<unsigned char>(d[o]) << 24) |
               (static_cast<unsigned char>(d[o + 1]) << 16) |
               (static_cast<unsigned char>(d[o + 2]) << 8) | static_cast<unsigned char>(d[o + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// Finds a node by a manifest path: names separated by '/'; "name#tag" is the first child with
// that name and tag, "#tag" the first child with that tag. Null when there is none.
const rapidjson::Value* findNode(const rapidjson::Value& root, const std::string& path) {
    const rapidjson::Value* node = &root;
    std::stringstream ss(path);
    std::string seg;
    // Goes one level down per segment. For "box/#2" it first finds the child named box, then box's
    // first child with tag 2. An empty path yields no segment, so the root itself is returned.
    while (std::getline(ss, seg, '/')) {
        std::string name = seg;
        bool byTag = false;
        int tag = -1;
        const auto hash = seg.find('#');
        if (hash != std::string::npos) {
            // "step#1" becomes name "step" and tag 1; "#2" leaves the name empty, which matches a
            // child of whatever name.
            name = seg.substr(0, hash);
            tag = std::atoi(seg.c_str() + hash + 1);
            byTag = true;
        }
        // A path that goes on below a node without a children array has no match.
        if (!node->IsObject() || !node->HasMember("children") || !(*node)["children"].IsArray())
            return nullptr;
        const rapidjson::Value* next = nullptr;
        for (const auto& c : (*node)["children"].GetArray()) {
            // A child without an integer tag counts as -1, so it cannot match a tag of 0 or more.
            const int ctag = c.HasMember("tag") && c["tag"].IsInt() ? c["tag"].GetInt() : -1;
            // Takes the first match and never goes back: if two siblings share a name, only the
            // first one's children are searched for the rest of the path.
            if ((name.empty() || str(c, "name") == name) && (!byTag || ctag == tag)) {
                next = &c;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

const rapidjson::Value* childrenOf(const rapidjson::Value& node) {
    if (!node.IsObject() || !node.HasMember("children") || !node["children"].IsArray())
        return nullptr;
    return &node["children"];
}

size_t childCount(const rapidjson::Value& node) {
    const rapidjson::Value* c = childrenOf(node);
    return c ? c->Size() : 0;
}

// What the code relies on beyond a node's presence, from the optional keys of its entry:
// "childType" (every child has that type), "minChildren" (at least that many children),
// "childrenAtLeast": {"countOf": PATH, "minus": K} (at least as many children as the node at
// PATH has, less K), "childTags": [LO, HI] (every child's tag in that range) and "size": [W, H]
// (the node's own content size; a node without one has [0, 0]).
void checkShape(const rapidjson::Value& root, const rapidjson::Value& node,
                const rapidjson::Value& want, const std::string& path,
                std::vector<std::string>& problems) {
    const rapidjson::Value* children = childrenOf(node);
    const std::string childType = str(want, "childType");
    if (!childType.empty() && children)
        for (const auto& c : children->GetArray())
            if (str(c, "type") != childType)
                problems.push_back("a child of \"" + path + "\" is a " + str(c, "type") +
                                   ", not a " + childType);
    if (want.HasMember("minChildren") && want["minChildren"].IsInt() &&
        childCount(node) < static_cast<size_t>(want["minChildren"].GetInt()))
        problems.push_back("node \"" + path + "\" has " + std::to_string(childCount(node)) +
                           " children, fewer than " + std::to_string(want["minChildren"].GetInt()));
    if (want.HasMember("childrenAtLeast") && want["childrenAtLeast"].IsObject()) {
        const auto& rule = want["childrenAtLeast"];
        const std::string other = str(rule, "countOf");
        const int minus =
            rule.HasMember("minus") && rule["minus"].IsInt() ? rule["minus"].GetInt() : 0;
        const rapidjson::Value* o = findNode(root, other);
        if (!o) {
            problems.push_back("missing node \"" + other + "\"");
        } else {
            const long need = static_cast<long>(childCount(*o)) - minus;
            if (static_cast<long>(childCount(node)) < need)
                problems.push_back("node \"" + path + "\" has " + std::to_string(childCount(node)) +
                                   " children, fewer than " + std::to_string(need) + " (\"" +
                                   other + "\" less " + std::to_string(minus) + ")");
        }
    }
    if (want.HasMember("childTags") && want["childTags"].IsArray() &&
        want["childTags"].Size() == 2 && children) {
        const int lo = want["childTags"][0].GetInt(), hi = want["childTags"][1].GetInt();
        for (const auto& c : children->GetArray()) {
            const int tag = c.HasMember("tag") && c["tag"].IsInt() ? c["tag"].GetInt() : -1;
            if (tag < lo || tag > hi)
                problems.push_back("a child of \"" + path + "\" has tag " + std::to_string(tag) +
                                   ", outside " + std::to_string(lo) + "-" + std::to_string(hi));
        }
    }
    if (want.HasMember("size") && want["size"].IsArray() && want["size"].Size() == 2) {
        double w = 0, h = 0;
        if (node.HasMember("size") && node["size"].IsArray() && node["size"].Size() == 2) {
            w = node["size"][0].GetDouble();
            h = node["size"][1].GetDouble();
        }
        if (w != want["size"][0].GetDouble() || h != want["size"][1].GetDouble())
            problems.push_back("node \"" + path + "\" has size " + std::to_string(w) + " x " +
                               std::to_string(h));
    }
}

// Problems of one scene document against its manifest entry ({"nodes": [{path, type}]}).
std::vector<std::string> checkLayout(const rapidjson::Value& scene, const rapidjson::Value& entry) {
    std::vector<std::string> problems;
    if (str(scene, "format") != "sprout-scene" || !scene.HasMember("version") ||
        !scene["version"].IsInt() || scene["version"].GetInt() != 1 || !scene.HasMember("root")) {
        problems.push_back("not a sprout-scene version 1 file with a root");
        return problems;
    }
    if (!entry.HasMember("nodes") || !entry["nodes"].IsArray()) {
        problems.push_back("manifest entry has no nodes array");
        return problems;
    }
    for (const auto& n : entry["nodes"].GetArray()) {
        const std::string path = str(n, "path");
        const rapidjson::Value* node = findNode(scene["root"], path);
        if (!node) {
            problems.push_back("missing node \"" + path + "\"");
            continue;
        }
        const std::string want = str(n, "type");
        if (!want.empty() && str(*node, "type") != want)
            problems.push_back("node \"" + path + "\" is a " + str(*node, "type") + ", not a " +
                               want);
        checkShape(scene["root"], *node, n, path, problems);
    }
    return problems;
}

// Children of one parent that a path cannot tell apart: the same name and the same tag (no tag
// counts as -1). `allowed` lists names the manifest says are meant to repeat ("sameNames").
// Each problem names the parent's path and the repeated child.
void nameCollisions(const rapidjson::Value& node, const std::string& path,
                    const std::set<std::string>& allowed, std::vector<std::string>& out) {
    if (!node.IsObject() || !node.HasMember("children") || !node["children"].IsArray()) return;
    std::map<std::pair<std::string, int>, int> seen;
    for (const auto& c : node["children"].GetArray()) {
        const std::string name = str(c, "name");
        const int tag = c.HasMember("tag") && c["tag"].IsInt() ? c["tag"].GetInt() : -1;
        if (++seen[{name, tag}] == 2 && !allowed.count(name))
            out.push_back((path.empty() ? "the root" : "\"" + path + "\"") +
                          " has two children \"" + name +
                          (tag == -1 ? "" : "#" + std::to_string(tag)) + "\"");
        nameCollisions(c, path.empty() ? name : path + "/" + name, allowed, out);
    }
}

std::vector<std::string> nameCollisions(const rapidjson::Value& scene,
                                        const rapidjson::Value& entry) {
    std::set<std::string> allowed;
    if (entry.IsObject() && entry.HasMember("sameNames") && entry["sameNames"].IsArray())
        for (const auto& n : entry["sameNames"].GetArray())
            if (n.IsString()) allowed.insert(n.GetString());
    std::vector<std::string> out;
    if (scene.IsObject() && scene.HasMember("root"))
        nameCollisions(scene["root"], "", allowed, out);
    return out;
}

// Every file a scene names (pictures, particle files, fonts), recursively.
void namedFiles(const rapidjson::Value& node, std::vector<std::string>& out) {
    // A node that has several of these keys adds a name for each. Names are appended as met, a
    // parent's before its children's, and repeats are kept.
    for (const char* key : {"picture", "plist", "fnt"})
        if (!str(node, key).empty()) out.push_back(str(node, key));
    // A node without a children array ends the recursion.
    if (node.IsObject() && node.HasMember("children") && node["children"].IsArray())
        for (const auto& c : node["children"].GetArray())
            namedFiles(c, out);
}

// Parses the manifest anew for each test. A failed ASSERT in SetUp keeps the test body from
// running, so the tests can use "files" and "layouts" without checking their presence or kind
// again.
class AssetManifest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kAssets)) << "no asset tree at " << kAssets;
        ASSERT_TRUE(parseJson(readFile(kManifest), manifest_)) << "cannot parse " << kManifest;
        ASSERT_TRUE(manifest_.HasMember("files") && manifest_["files"].IsArray());
        ASSERT_TRUE(manifest_.HasMember("layouts") && manifest_["layouts"].IsObject());
    }

    // An entry is either a plain file name or an object with the name under "file"; both forms
    // come out as a name. An object without that key gives "".
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& f : manifest_["files"].GetArray())
            out.push_back(f.IsString() ? f.GetString() : str(f, "file"));
        return out;
    }

    // Files of the tree with the given suffix, as paths relative to the root.
    static std::vector<std::string> treeFiles(const std::string& suffix) {
        // The paths use forward slashes on every platform, so the "common/" prefix can be compared
        // as text. Their order follows the directory walk and is not sorted.
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(kAssets))
            if (e.is_regular_file() && endsWith(e.path().string(), suffix))
                out.push_back(fs::relative(e.path(), kAssets).generic_string());
        return out;
    }

    rapidjson::Document manifest_;
};

TEST_F(AssetManifest, EveryNamedFileIsFoundThroughTheSearchPaths) {
    // Collects the names first, so one run reports all the missing files together.
    std::vector<std::string> missing;
    for (const auto& f : files())
        if (resolve(kAssets, f).empty()) missing.push_back(f);
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
}

TEST_F(AssetManifest, FilesHaveTheirFormatAndRequiredSizes) {
    for (const auto& f : manifest_["files"].GetArray()) {
        const std::string name = f.IsString() ? f.GetString() : str(f, "file");
        const std::string path = resolve(kAssets, name);
        if (path.empty()) continue;  // reported by the test above
        const std::string data = readFile(path);
        if (endsWith(name, ".png")) {
            const auto size = pngSize(path);
            EXPECT_GT(size.first, 0) << name << " is not a PNG";
            // "size" is read as [width, height]; only entries written as objects can carry it.
            if (f.IsObject() && f.HasMember("size")) {
                EXPECT_EQ(size.first, f["size"][0].GetInt()) << name;
                EXPECT_EQ(size.second, f["size"][1].GetInt()) << name;
            }
            // Compares width and height as a pair with those of the other picture, which is looked
            // up through the same search paths.
            if (f.IsObject() && f.HasMember("sameSizeAs")) {
                const std::string other = resolve(kAssets, str(f, "sameSizeAs"));
                ASSERT_FALSE(other.empty()) << str(f, "sameSizeAs");
                EXPECT_EQ(size, pngSize(other)) << name << " replaces " << str(f, "sameSizeAs");
            }
        } else if (endsWith(name, ".mp3")) {
            // MPEG audio frame sync at the start (no tags are written), and some length.
            ASSERT_GT(data.size(), 400u) << name;
            EXPECT_EQ(static_cast<unsigned char>(data[0]), 0xff) << name;
            // The frame sync is 11 set bits: the whole first byte and the top three of the second.
            // The mask drops the other five, so 0xfb passes because 0xfb & 0xe0 is 0xe0.
            EXPECT_EQ(static_cast<unsigned char>(data[1]) & 0xe0, 0xe0) << name;
        } else if (endsWith(name, ".plist")) {
            for (const char* key : {"<key>maxParticles</key>", "<key>emitterType</key>",
                                    "<key>particleLifespan</key>", "<key>textureFileName</key>"})
                EXPECT_NE(data.find(key), std::string::npos) << name << " lacks " << key;
        } else if (endsWith(name, ".csb")) {
            rapidjson::Document doc;
            EXPECT_TRUE(parseJson(data, doc)) << name << " is not JSON";
        }
    }
}

TEST_F(AssetManifest, EveryLayoutHasAnEntryAndEveryEntryIsNamed) {
    // The two sets are compared in both directions, so a layout listed in only one of the two
    // places is reported either way.
    std::set<std::string> named;
    for (const auto& f : files())
        if (endsWith(f, ".csb")) named.insert(f);
    std::set<std::string> entries;
    for (const auto& m : manifest_["layouts"].GetObject())
        entries.insert(m.name.GetString());
    for (const auto& f : named)
        EXPECT_TRUE(entries.count(f)) << f << " has no layouts entry";
    for (const auto& e : entries)
        EXPECT_TRUE(named.count(e)) << e << " is not in files";
    // Every scene file in the tree is in the contract (stored under common/ by its name).
    for (const auto& rel : treeFiles(".csb")) {
        // rfind with position 0 only tests the start of the string. "common/a.csb" loses its
        // 7-character prefix and becomes "a.csb"; a layout in another folder keeps its whole
        // relative path.
        const std::string name = rel.rfind("common/", 0) == 0 ? rel.substr(7) : rel;
        EXPECT_TRUE(entries.count(name)) << rel << " is generated but has no layouts entry";
    }
}

TEST_F(AssetManifest, EveryLookedUpNodeIsThereWithItsType) {
    // Each problem is added as a non-fatal failure, so the remaining nodes and layouts are still
    // checked. Only a layout that does not parse ends the test.
    for (const auto& m : manifest_["layouts"].GetObject()) {
        const std::string name = m.name.GetString();
        const std::string path = resolve(kAssets, name);
        if (path.empty()) continue;  // reported as a missing file
        rapidjson::Document scene;
        ASSERT_TRUE(parseJson(readFile(path), scene)) << name;
        for (const auto& p : checkLayout(scene, m.value))
            ADD_FAILURE() << name << ": " << p;
    }
}

// A script or a view finds a node by name (and tag): two children of one parent that share both
// make one of them unreachable, unless the layout's entry says the repetition is meant.
TEST_F(AssetManifest, NoLayoutHasTwoChildrenANodePathCannotTellApart) {
    for (const auto& m : manifest_["layouts"].GetObject()) {
        const std::string name = m.name.GetString();
        const std::string path = resolve(kAssets, name);
        if (path.empty()) continue;
        rapidjson::Document scene;
        ASSERT_TRUE(parseJson(readFile(path), scene)) << name;
        for (const auto& p : nameCollisions(scene, m.value))
            ADD_FAILURE() << name << ": " << p;
    }
}

TEST(AssetManifestCheck, CatchesChildrenOfOneParentWithOneNameAndTag) {
    const char* scene = R"({"format": "sprout-scene", "version": 1, "root": {"type": "node",
        "children": [
          {"type": "sprite", "name": "step", "tag": 1},
          {"type": "sprite", "name": "step", "tag": 2},
          {"type": "node", "name": "box", "children": [
            {"type": "sprite", "name": "star"},
            {"type": "sprite", "name": "star"}]},
          {"type": "node", "name": "row", "children": [
            {"type": "sprite", "name": "dot", "tag": 3},
            {"type": "sprite", "name": "dot", "tag": 3}]}]}})";
    rapidjson::Document doc;
    ASSERT_TRUE(parseJson(scene, doc));
    struct Case {
        const char* entry;
        size_t problems;
    };
    const Case cases[] = {
        {R"({"nodes": []})", 2},                         // box/star and row/dot#3
        {R"({"nodes": [], "sameNames": ["star"]})", 1},  // the stars are meant
        {R"({"nodes": [], "sameNames": ["star", "dot"]})", 0},
    };
    for (const auto& c : cases) {
        rapidjson::Document entry;
        ASSERT_TRUE(parseJson(c.entry, entry));
        auto problems = nameCollisions(doc, entry);
        EXPECT_EQ(problems.size(), c.problems) << c.entry << ::testing::PrintToString(problems);
    }
    rapidjson::Document entry;
    ASSERT_TRUE(parseJson(R"({"nodes": []})", entry));
    auto problems = nameCollisions(doc, entry);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "\"box\" has two children \"star\"");
    EXPECT_EQ(problems[1], "\"row\" has two children \"dot#3\"");
}

TEST_F(AssetManifest, EverythingTheAssetsNameExists) {
    // Walks the tree instead of the manifest's list, so the references of generated files that the
    // manifest does not name are checked too.
    for (const auto& rel : treeFiles(".csb")) {
        rapidjson::Document scene;
        ASSERT_TRUE(parseJson(readFile(fs::path(kAssets) / rel), scene)) << rel;
        std::vector<std::string> refs;
        namedFiles(scene["root"], refs);
        for (const auto& r : refs)
            EXPECT_FALSE(resolve(kAssets, r).empty()) << rel << " names " << r;
    }
    for (const auto& rel : treeFiles(".plist")) {
        const std::string data = readFile(fs::path(kAssets) / rel);
        const auto k = data.find("<key>textureFileName</key>");
        ASSERT_NE(k, std::string::npos) << rel;
        // Searching from k skips the strings that belong to earlier keys, and 8 is the length of
        // "<string>". With that tag at 100 and "</string>" at 113, a is 108 and the name has 5
        // characters.
        const auto a = data.find("<string>", k) + 8;
        const std::string texture = data.substr(a, data.find("</string>", a) - a);
        // Found beside the particle file or through the search paths.
        const bool beside = fs::is_regular_file((fs::path(kAssets) / rel).parent_path() / texture);
        EXPECT_TRUE(beside || !resolve(kAssets, texture).empty()) << rel << " names " << texture;
    }
    for (const auto& rel : treeFiles(".fnt")) {
        const std::string data = readFile(fs::path(kAssets) / rel);
        const auto p = data.find("file=\"");
        ASSERT_NE(p, std::string::npos) << rel;
        // 6 is the length of the marker including its opening quote, so the search for the closing
        // quote starts after that one. With p at 40 and the closing quote at 52, the name has 52 -
        // 40 - 6 = 6 characters.
        const std::string page = data.substr(p + 6, data.find('"', p + 6) - p - 6);
        const fs::path pagePath = (fs::path(kAssets) / rel).parent_path() / page;
        // The page is looked for only beside the font, not through the search paths. A file that
        // is absent or no PNG has width 0, so this one check covers both.
        EXPECT_GT(pngSize(pagePath.string()).first, 0) << rel << " page " << page;
        // 48 is the character code of the digit 0. The space at the end keeps an id such as 480
        // from matching.
        EXPECT_NE(data.find("char id=48 "), std::string::npos) << rel << " lacks the digit 0";
    }
}

// The checker itself: a layout that lacks a node, has the wrong tag or the wrong type fails, and
// so does one that breaks a shape rule.
TEST(AssetManifestCheck, ReportsMissingWrongTagAndWrongType) {
    const char* scene = R"({"format": "sprout-scene", "version": 1, "root": {"type": "node",
        "children": [
          {"type": "sprite", "name": "step", "tag": 1, "picture": "a.png"},
          {"type": "node", "name": "info"},
          {"type": "node", "name": "box", "children": [
            {"type": "sprite", "name": "x", "tag": 2, "picture": "b.png"}]}]}})";
    struct Case {
        const char* entry;
        size_t problems;
    };
    const Case cases[] = {
        {R"({"nodes": [{"path": "step#1", "type": "sprite"}]})", 0},
        {R"({"nodes": [{"path": "step#2"}]})", 1},
        {R"({"nodes": [{"path": "level#1"}]})", 1},
        {R"({"nodes": [{"path": "info", "type": "text"}]})", 1},
        {R"({"nodes": [{"path": "box/#2", "type": "sprite"}, {"path": "box/x"}]})", 0},
        {R"({"nodes": [{"path": "box/#3"}, {"path": "x"}]})", 2},
        {R"({"nodes": [{"path": ""}]})", 0},
        // The shape rules: child types, counts against another node, tag ranges, sizes.
        {R"({"nodes": [{"path": "box", "childType": "sprite", "minChildren": 1}]})", 0},
        {R"({"nodes": [{"path": "", "childType": "sprite"}]})", 2},
        {R"({"nodes": [{"path": "box", "minChildren": 2}]})", 1},
        {R"({"nodes": [{"path": "box", "childrenAtLeast": {"countOf": "", "minus": 2}}]})", 0},
        {R"({"nodes": [{"path": "box", "childrenAtLeast": {"countOf": "", "minus": 1}}]})", 1},
        {R"({"nodes": [{"path": "box", "childTags": [1, 5]}]})", 0},
        {R"({"nodes": [{"path": "box", "childTags": [3, 5]}]})", 1},
        {R"({"nodes": [{"path": "info", "size": [0, 0]}]})", 0},
        {R"({"nodes": [{"path": "info", "size": [1, 0]}]})", 1},
    };
    rapidjson::Document doc;
    ASSERT_TRUE(parseJson(scene, doc));
    for (const auto& c : cases) {
        rapidjson::Document entry;
        ASSERT_TRUE(parseJson(c.entry, entry));
        EXPECT_EQ(checkLayout(doc, entry).size(), c.problems) << c.entry;
    }
    rapidjson::Document wrong;
    ASSERT_TRUE(parseJson(R"({"format": "other", "version": 1, "root": {"type": "node"}})", wrong));
    rapidjson::Document entry;
    ASSERT_TRUE(parseJson(R"({"nodes": []})", entry));
    EXPECT_EQ(checkLayout(wrong, entry).size(), 1u);
}

// The generator makes the same bytes on every run, so the build's tree is exactly what the
// sources describe.
TEST(AssetGenerator, IsReproducible) {
    ASSERT_TRUE(fs::is_regular_file(kGenerator)) << kGenerator;
    // The process id in the name keeps test runs that overlap from writing into the same folder.
    const fs::path out =
        fs::temp_directory_path() / ("nursery-artgen-test-" + std::to_string(::getpid()));
    // Files left in a folder of that name would otherwise be counted as fresh output.
    fs::remove_all(out);
    // The single quotes keep a path with spaces as one argument for the shell. Only standard
    // output is discarded, so the generator's error messages still show.
    const std::string cmd = "'" + kGenerator + "' --artwork '" + std::string(NURSERY_SOURCE_DIR) +
                            "/artwork' --out '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Both maps go from the path relative to its own tree to the file's bytes, so files at the
    // same place in the two trees share a key.
    std::map<std::string, std::string> fresh, built;
    for (const auto& e : fs::recursive_directory_iterator(out))
        if (e.is_regular_file())
            fresh[fs::relative(e.path(), out).generic_string()] = readFile(e.path());
    for (const auto& e : fs::recursive_directory_iterator(kAssets))
        if (e.is_regular_file())
            built[fs::relative(e.path(), kAssets).generic_string()] = readFile(e.path());
    // Both trees are in memory by now, so the folder can go before the checks, and a failing check
    // does not leave it behind.
    fs::remove_all(out);
    // Keeps two nearly empty trees from passing as equal.
    EXPECT_GT(fresh.size(), 50u);
    // The loop below only looks up fresh files in the build's tree. An extra file there shows up
    // through this count.
    EXPECT_EQ(fresh.size(), built.size());
    for (const auto& [name, data] : fresh) {
        auto it = built.find(name);
        ASSERT_NE(it, built.end()) << name << " is not in the build's tree";
        // Comparing inside EXPECT_TRUE keeps the contents of binary files out of the failure
        // message.
        EXPECT_TRUE(it->second == data) << name << " differs from the build's tree";
    }
}

}  // namespace
