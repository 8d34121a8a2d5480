/*
 * Reads a single property of a scene node by its script word and returns it as a Value. A static
 * table pairs each word with a small reader function; read looks a word up there and calls its
 * reader, and names and isKnown draw on the same table, so a new entry becomes readable and listed
 * at once. The longer readers call the static helpers below for world positions, pictures, text
 * and percent. Readers use the node without a null check, because read deals with null before it
 * reaches the table.
 */
#include "tools/harness/Readings.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Text.h"
#include "tools/harness/NodePath.h"

namespace harness {

namespace {

using sprout::Node;
using Reader = std::function<Value(const Node*)>;

// Built on the first call and kept for the whole run, so the reference may be held. The order of
// the entries is the order in which names lists the words.
const std::vector<std::pair<std::string, Reader>>& table() {
    static const std::vector<std::pair<std::string, Reader>> kTable = {
        {"exists", [](const Node*) { return Value::of(true); }},
        {"visible", [](const Node* n) { return Value::of(n->isVisible()); }},
        {"shown", [](const Node* n) { return Value::of(NodeReadings::isShown(n)); }},
        {"opacity", [](const Node* n) { return Value::of(static_cast<int>(n->getOpacity())); }},
        {"displayed-opacity",
         [](const Node* n) { return Value::of(static_cast<int>(n->getDisplayedOpacity())); }},
        {"position", [](const Node* n) { return Value::of(n->getPosition()); }},
        {"x", [](const Node* n) { return Value::of(static_cast<double>(n->getPositionX())); }},
        {"y", [](const Node* n) { return Value::of(static_cast<double>(n->getPositionY())); }},
        {"world-position", [](const Node* n) { return Value::of(NodeReadings::worldPosition(n)); }},
        {"world-x",
         [](const Node* n) {
             return Value::of(static_cast<double>(NodeReadings::worldPosition(n).x));
         }},
        {"world-y",
         [](const Node* n) {
             return Value::of(static_cast<double>(NodeReadings::worldPosition(n).y));
         }},
        {"world-centre", [](const Node* n) { return Value::of(NodeReadings::worldCentre(n)); }},
        {"scale", [](const Node* n) { return Value::of(static_cast<double>(n->getScale())); }},
        {"scale-x", [](const Node* n) { return Value::of(static_cast<double>(n->getScaleX())); }},
        {"scale-y", [](const Node* n) { return Value::of(static_cast<double>(n->getScaleY())); }},
        {"rotation",
         [](const Node* n) { return Value::of(static_cast<double>(n->getRotation())); }},
        {"size",
         [](const Node* n) {
             return Value::of(sprout::Vec2(n->getContentSize().width, n->getContentSize().height));
         }},
        {"width",
         [](const Node* n) { return Value::of(static_cast<double>(n->getContentSize().width)); }},
        {"height",
         [](const Node* n) { return Value::of(static_cast<double>(n->getContentSize().height)); }},
        {"anchor", [](const Node* n) { return Value::of(n->getAnchorPoint()); }},
        {"z", [](const Node* n) { return Value::of(n->getLocalZOrder()); }},
        {"tag", [](const Node* n) { return Value::of(n->getTag()); }},
        {"name", [](const Node* n) { return Value::of(n->getName()); }},
        {"type", [](const Node* n) { return Value::of(n->getTypeName()); }},
        {"class", [](const Node* n) { return Value::of(classNameOf(n)); }},
        {"children",
         [](const Node* n) { return Value::of(static_cast<double>(n->getChildrenCount())); }},
        {"actions",
         [](const Node* n) {
             return Value::of(static_cast<double>(n->getNumberOfRunningActions()));
         }},
        {"picture",
         [](const Node* n) {
             std::string p = NodeReadings::picture(n);
             // An empty file name from a sprite stays a value, an empty text that a script can
             // compare with. From other nodes it becomes none.
             return p.empty() && !dynamic_cast<const sprout::Sprite*>(n) ? Value::none()
                                                                         : Value::of(p);
         }},
        {"text",
         [](const Node* n) {
             std::string t;
             return NodeReadings::text(n, t) ? Value::of(t) : Value::none();
         }},
        {"percent",
         [](const Node* n) {
             double p = 0;
             return NodeReadings::percent(n, p) ? Value::of(p) : Value::none();
         }},
    };
    return kTable;
}

}  // namespace

const std::vector<std::string>& NodeReadings::names() {
    // The list is filled once from the table, so it holds exactly the words that read can answer.
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> out;
        for (auto& [name, reader] : table())
            out.push_back(name);
        return out;
    }();
    return kNames;
}

bool NodeReadings::isKnown(const std::string& reading) {
    const auto& n = names();
    return std::find(n.begin(), n.end(), reading) != n.end();
}

Value NodeReadings::read(const Node* node, const std::string& reading) {
    // A missing node is a legal input: it answers exists with false, which lets a check for
    // absence succeed, and gives none for the other words.
    if (!node) return reading == "exists" ? Value::of(false) : Value::none();
    for (auto& [name, reader] : table())
        if (name == reading) return reader(node);
    return Value::none();
}

// Walks up from the node and gives up at the first invisible one. A null node gives false.
bool NodeReadings::isShown(const Node* node) {
    const Node* n = node;
    for (; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        // Stopping on the topmost node keeps n set to it for the isRunning test below; one more
        // step would leave n null and make the result false for every node.
        if (!n->getParent()) break;
    }
    return n && n->isRunning();
}

// A node's position is given in its parent's space, so the parent does the conversion. Without a
// parent the position is returned as it is. The node must not be null.
sprout::Vec2 NodeReadings::worldPosition(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Half the content size is a point in the node's own space, so the node converts it: a 200 by 80
// box uses the local point 100,40, whatever its anchor.
sprout::Vec2 NodeReadings::worldCentre(const Node* node) {
    const sprout::Size& s = node->getContentSize();
    return node->convertToWorldSpace(sprout::Vec2(s.width * 0.5f, s.height * 0.5f));
}

std::string NodeReadings::picture(const Node* node) {
    if (auto* sprite = dynamic_cast<const sprout::Sprite*>(node)) return sprite->getTextureFile();
    if (auto* bar = dynamic_cast<const sprout::LoadingBar*>(node)) return bar->getTextureFile();
    if (auto* item = dynamic_cast<const sprout::MenuItemImage*>(node)) {
        // The picture it shows now: pressed or disabled when one of those is up.
        for (const sprout::Sprite* s :
             {item->getSelectedImage(), item->getDisabledImage(), item->getNormalImage()})
            if (s && s->isVisible() && s != item->getNormalImage()) return s->getTextureFile();
        return item->getNormalImage() ? item->getNormalImage()->getTextureFile() : "";
    }
    return "";
}

// Tries the text-bearing classes in turn. "out" is written only when the result is true.
bool NodeReadings::text(const Node* node, std::string& out) {
    if (auto* l = dynamic_cast<const sprout::Label*>(node)) {
        out = l->getString();
        return true;
    }
    if (auto* l = dynamic_cast<const sprout::BitmapLabel*>(node)) {
        out = l->getString();
        return true;
    }
    if (auto* t = dynamic_cast<const sprout::Text*>(node)) {
        out = t->getString();
        return true;
    }
    if (auto* t = dynamic_cast<const sprout::BitmapText*>(node)) {
        out = t->getString();
        return true;
    }
    return false;
}

// Only a loading bar has a percent; for another node the result is false and "out" keeps its old
// value.
bool NodeReadings::percent(const Node* node, double& out) {
    if (auto* bar = dynamic_cast<const sprout::LoadingBar*>(node)) {
        out = bar->getPercent();
        return true;
    }
    return false;
}

}  // namespace harness
