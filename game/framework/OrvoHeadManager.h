#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace sprout {
class Animation;
class Node;
class Sprite;
}  // namespace sprout

// Where on a node the tapping hand points. The game uses the centre of the content box.
enum HEADPOSITION {
    HEAD_CENTER = 8,
};

// How a hint is taken away: 1 removes it and stops the idle wait; 2 hides it and restarts the
// idle wait, so that it comes back after five idle seconds.
enum MOVEHEAD_REMOVE_STYLE {
    MOVEHEAD_REMOVE = 1,
    MOVEHEAD_HIDE = 2,
};

// The pointing-hand hints in the effect layer: a tapping hand on the thing to tap ("click_head")
// and a hand gliding from a tool to its target ("move_head"). A hint that repeats the last tool
// starts hidden and shows after five idle seconds.
class OrvoHeadManager {
  public:
    // The hands' pictures. The screens that show hints list them in their rows (loaded during
    // the loading curtain) and call prepare() on entry (also when entered without the curtain):
    // it loads them and makes the hands and the tapping hand's frames, so the first hint of a
    // visit decodes and builds nothing of its own.
    static const std::vector<std::string>& pictures();
    static void prepare();

    static OrvoHeadManager* getInstance();
    // Tests and the harness only: forgets the singleton (and its timer node).
    static void destroyInstance();

    void addClickHead(sprout::Node* node, HEADPOSITION position, std::string toolName);
    void addMoveHead(sprout::Node* from, sprout::Node* to, std::string toolName);
    void addMoveHead(sprout::Node* from, const sprout::Vec2& to, std::string toolName);
    void addMoveHead(const sprout::Vec2& from, const sprout::Vec2& to, std::string toolName);

    void removeClickHead(MOVEHEAD_REMOVE_STYLE style);
    void removeMoveHead(MOVEHEAD_REMOVE_STYLE style);

    // (Re)starts the five-second idle wait after which hidden hints show again.
    void addToolTime();

    const std::string& getLastTool() const { return lastTool_; }

  private:
    OrvoHeadManager() = default;
    ~OrvoHeadManager();
    void stopTimer();
    // The tool-name rule shared by both hints: a repeat starts hidden and waits for idleness.
    void applyToolName(sprout::Node* head, const std::string& toolName);
    void removeHead(const char* name, MOVEHEAD_REMOVE_STYLE style);
    sprout::Animation* tappingFrames();
    // The hand sprite kept in `kept` (made at its first hint), ready to be placed.
    sprout::Sprite* hand(sprout::RefPtr<sprout::Sprite>& kept, const char* picture,
                         const char* name);

    sprout::Node* timerNode_ = nullptr;          // retained: it must outlive any one running scene
    sprout::RefPtr<sprout::Animation> tapping_;  // the tapping hand's frames, made once
    // The hands, kept between hints (a hint takes its hand out of the layer; the next one
    // places it again).
    sprout::RefPtr<sprout::Sprite> tapHand_;
    sprout::RefPtr<sprout::Sprite> moveHand_;
    std::string lastTool_;
};
