#pragma once

#include <string>

namespace sprout {
class Node;
}

namespace harness {

// The subtree under `node` as JSON: for each node its name, tag, type, the path to reach it,
// visible, shown, opacity, position, world position, scale, rotation, size, z, running actions,
// picture / text / percent when it has them, and its children in order.
std::string dumpTree(const sprout::Node* node, const sprout::Node* pathRoot, bool pretty = true);

}  // namespace harness
