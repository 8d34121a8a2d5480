#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sprout {
class Node;
}

namespace harness {

// One step of a node path: "name", "name#tag", "#tag", "name[k]", "name#tag[k]", and
// "type:T" (a node whose type is T: the engine's type name such as "sprite", or its class name
// such as "LoadingView", either in any letter case), which also takes "#tag" and "[k]".
struct PathStep {
    std::string name;        // empty: any name
    std::string type;        // empty: any type (lower case)
    std::optional<int> tag;  // empty: any tag
    int index = 0;           // the k-th match (0 first)
    std::string text;        // the step as written
};

// A parsed path. Steps are separated by "/". The first step is looked for anywhere below the
// start node, shallowest match first (in child order at each depth); each later step is a
// direct child of the previous one. A leading "/" makes the first step a direct child too.
struct NodePath {
    std::vector<PathStep> steps;
    bool rooted = false;
    std::string text;

    // False, with `error` set, for a malformed path ("", "a//b", "a[x]", "a#", ...).
    static bool parse(std::string_view path, NodePath& out, std::string& error);
};

struct Lookup {
    sprout::Node* node = nullptr;
    std::string error;  // why the path did not resolve, naming the first missing step
    explicit operator bool() const { return node != nullptr; }
};

// Resolves `path` from `from` (which must not be null).
Lookup findNode(sprout::Node* from, std::string_view path);

// The node's class name ("LoadingView", "Sprite").
std::string classNameOf(const sprout::Node* node);

// How a node is named in messages and dumps: "name", "name#tag", "#tag" or "<type>".
std::string describeNode(const sprout::Node* node);

// The path from `root` down to `node` in the strict form ("/a/b#3/c[1]"); empty when `node` is
// not below `root`.
std::string pathOf(const sprout::Node* root, const sprout::Node* node);

}  // namespace harness
