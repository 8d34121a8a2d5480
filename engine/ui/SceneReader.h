#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sprout {

class Node;
class SceneObject;
class Timeline;
class TimelineAction;

// Reads our scene files (docs/scene-format.md) into node trees and timeline actions.
//
//   Node* layout = SceneReader::createNode("2.csb");          // autoreleased, never null
//   TimelineAction* t = SceneReader::createTimeline("2.csb");  // autoreleased, never null
//   t->setTag(1101);
//   layout->runAction(t);
//   t->gotoFrameAndPlay(0, true);
//
// Bad input never crashes and never gives null: a missing or unreadable file, malformed JSON,
// another format or a newer version give an empty node (and an empty timeline); a child of an
// unknown type, or one that cannot be made, is left out with its subtree; a bad value leaves
// that property at its default. Each problem is one log line naming the file.
class SceneReader {
  public:
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kFormatName = "sprout-scene";
    // Nodes nested deeper than this are left out.
    static constexpr int kMaxDepth = 100;

    struct Result {
        Node* node = nullptr;                  // autoreleased, never null
        TimelineAction* timeline = nullptr;    // autoreleased, never null
        std::shared_ptr<const Timeline> data;  // the timeline as read (never null)
        bool ok = false;                       // the file was read (problems inside aside)
        int problems = 0;                      // log lines written about it
    };

    // Node tree of `file`, resolved through the search paths.
    static Node* createNode(const std::string& file);
    // An action playing the timeline of `file`; plays nothing when the file has none.
    static TimelineAction* createTimeline(const std::string& file);
    // Both from one reading of the file.
    static Result load(const std::string& file);
    // The same from bytes in memory; `fileName` names them in log lines.
    static Result loadFromData(const char* data, size_t size, const std::string& fileName);
    // The pictures the nodes of `file` name ("picture" keys), each once, in file order; no node
    // is made and no picture loaded (to load them ahead, a few at a time). A file that cannot be
    // read gives none, without a log line: reading it for its nodes says what is wrong.
    static std::vector<std::string> listPictures(const std::string& file);

    // Makes a node of one type from its object in the file (its type-specific keys; the common
    // keys are applied by the reader afterwards). Returns an autoreleased node, or null when the
    // node cannot be made (it is then left out).
    using NodeFactory = std::function<Node*(const SceneObject& object)>;
    // Adds (or replaces) a node type, e.g. for a widget a later layout needs.
    static void registerNodeType(const std::string& type, NodeFactory factory);
    static bool hasNodeType(const std::string& type);
};

}  // namespace sprout
