#pragma once

// The play scene booted through the whole game: helpers that drag the panel's tools by their
// working point, tap the scene's nodes and walk the steps.
#include <string>

#include "engine/scene/Sprite.h"
#include "game/scenes/play/PlayToolView.h"
#include "game/scenes/play/PlayView.h"
#include "tests/support/GameTest.h"

namespace playtest {

class PlayFixture : public gametest::GameTest {
  protected:
    // Boots, opens the play scene from the map as a player does and waits for the curtain.
    void open() {
        boot();
        advance(3.5);
        goTo(SCENE_MAP);
        goTo(SCENE_PLAY);
        view = first<PlayView>(mainLayer());
        ASSERT_NE(view, nullptr);
        tools = view->getToolView();
        ASSERT_NE(tools, nullptr);
    }
    PLAY_STEP step() const { return view->getStep(); }
    sprout::Node* node(const std::string& path) {
        sprout::Node* n = view->getNode(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    sprout::Sprite* dragCopy() {
        return dynamic_cast<sprout::Sprite*>(effects()->getChildByName("drop_view"));
    }
    // The working point of the held copy, relative to the finger.
    sprout::Vec2 workOffset() {
        sprout::Sprite* copy = dragCopy();
        if (!copy) return {};
        const sprout::Size& s = copy->getContentSize();
        return {-0.3f * s.width * copy->getScaleX(), 0.3f * s.height * copy->getScaleY()};
    }
    // Moves the held finger so that the working point lands on `world`.
    void moveWorkTo(const sprout::Vec2& world, int finger = 0) {
        h->move(world - workOffset(), finger);
        h->advanceFrames(1);
    }
    // Presses the panel's tool (it must have finished its slide).
    void pressTool(const std::string& name, int finger = 0) {
        sprout::Node* tool = tools->getTool(name);
        ASSERT_NE(tool, nullptr) << name;
        h->press(centre(tool), finger);
        h->advanceFrames(1);
    }
    // Drags the tool so its working point reaches the node's centre, then lets go.
    void dragToolTo(const std::string& name, sprout::Node* target) {
        pressTool(name);
        moveWorkTo(centre(target) + sprout::Vec2(30, 0));
        moveWorkTo(centre(target));
        h->release(0);
        advance(0.4);  // the copy flies back
    }
    // Rubs the tool's working point over the target `strokes` times (one move each).
    void rub(sprout::Node* target, int strokes) {
        const sprout::Vec2 c = centre(target);
        for (int i = 0; i < strokes; ++i)
            moveWorkTo(c + sprout::Vec2(i % 2 ? 8.f : -8.f, 0));
    }
    // Enters a step directly (for tests that start later in the chain) and lets the tool
    // finish its slide.
    void jump(PLAY_STEP s) {
        view->onChangeStep(s);
        advance(0.6);
    }

    PlayView* view = nullptr;
    PlayToolView* tools = nullptr;
};

}  // namespace playtest
