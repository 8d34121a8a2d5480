/*
 * Writes a node and everything below it as JSON, walking the tree depth first. The same templated
 * code serves the indented and the compact writer, so both forms hold the same keys in the same
 * order. Values come from the node itself or from NodeReadings, and pathOf gives each node's path.
 */
#include "tools/harness/TreeDump.h"

#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/scene/Node.h"
#include "tools/harness/NodePath.h"
#include "tools/harness/Readings.h"

namespace harness {

namespace {

// JSON has no infinity or NaN: such a reading is written as null.
template <typename W>
void finite(W& w, double v) {
    // By default rapidjson's Double refuses such a value and writes no number, which would leave a
    // key without its value.
    if (std::isfinite(v)) {
        w.Double(v);
    } else {
        w.Null();
    }
}

// Each coordinate is checked by itself, so a point may come out as [null, 5].
template <typename W>
void point(W& w, const char* key, const sprout::Vec2& p) {
    w.Key(key);
    w.StartArray();
    finite(w, p.x);
    finite(w, p.y);
    w.EndArray();
}

// The root is handed down unchanged, so paths at every depth are worked out from the same node.
template <typename W>
void write(W& w, const sprout::Node* n, const sprout::Node* root) {
    w.StartObject();
    w.Key("name");
    w.String(n->getName().c_str());
    w.Key("tag");
    w.Int(n->getTag());
    w.Key("type");
    w.String(n->getTypeName());
    std::string path = pathOf(root, n);
    w.Key("path");
    w.String(path.c_str());
    w.Key("visible");
    w.Bool(n->isVisible());
    w.Key("shown");
    w.Bool(NodeReadings::isShown(n));
    w.Key("opacity");
    w.Int(n->getOpacity());
    point(w, "position", n->getPosition());
    point(w, "world", NodeReadings::worldPosition(n));
    w.Key("scale");
    w.StartArray();
    finite(w, n->getScaleX());
    finite(w, n->getScaleY());
    w.EndArray();
    w.Key("rotation");
    finite(w, n->getRotation());
    point(w, "size", sprout::Vec2(n->getContentSize().width, n->getContentSize().height));
    w.Key("z");
    w.Int(n->getLocalZOrder());
    w.Key("actions");
    w.Uint64(n->getNumberOfRunningActions());
    std::string picture = NodeReadings::picture(n);
    // This key and the two after it are left out when the node has no such reading, so a reader
    // must test for them.
    if (!picture.empty()) {
        w.Key("picture");
        w.String(picture.c_str());
    }
    std::string text;
    if (NodeReadings::text(n, text)) {
        w.Key("text");
        w.String(text.c_str());
    }
    double percent = 0;
    if (NodeReadings::percent(n, percent)) {
        w.Key("percent");
        finite(w, percent);
    }
    w.Key("children");
    w.StartArray();
    for (const sprout::Node* k : n->getChildren())
        write(w, k, root);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string dumpTree(const sprout::Node* node, const sprout::Node* pathRoot, bool pretty) {
    rapidjson::StringBuffer buf;
    // The JSON literal null keeps the result parseable when there is no node.
    if (!node) return "null";
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
        w.SetIndent(' ', 2);
        write(w, node, pathRoot);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(buf);
        write(w, node, pathRoot);
    }
    return buf.GetString();
}

}  // namespace harness
