#pragma once

#include <string>
#include <vector>

#include "tools/harness/Value.h"

namespace sprout {
class Node;
}

namespace harness {

// What can be read from one node, by name (the words of `expect PATH READING ...`):
//   exists, visible, shown (visible with all its ancestors, inside the running scene),
//   opacity, displayed-opacity, position, x, y, world-position, world-x, world-y, world-centre,
//   scale, scale-x, scale-y, rotation, size, width, height, anchor, z, tag, name, type, class,
//   children, actions (number running), picture, text, percent.
// A reading the node's kind does not have (text of a plain node) is Value::none().
struct NodeReadings {
    static const std::vector<std::string>& names();
    static bool isKnown(const std::string& reading);
    // `node` may be null: then only "exists" reads (false); everything else is none.
    static Value read(const sprout::Node* node, const std::string& reading);

    // Visible with every ancestor, up to a scene with no parent.
    static bool isShown(const sprout::Node* node);
    // World position of the node's anchor point.
    static sprout::Vec2 worldPosition(const sprout::Node* node);
    // World position of the centre of the node's content box (where a tap on it lands).
    static sprout::Vec2 worldCentre(const sprout::Node* node);
    // The picture a node shows ("" when none), its text, its percent (-1 when it has none).
    static std::string picture(const sprout::Node* node);
    static bool text(const sprout::Node* node, std::string& out);
    static bool percent(const sprout::Node* node, double& out);
};

}  // namespace harness
