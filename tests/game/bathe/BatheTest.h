#pragma once

// The bath, driven through the harness on the generated artwork at 1024 x 768 (design points
// are window points there). Helpers play each step the way a player does it, so a test can
// reach any step and then look at one behaviour.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/bathe/BatheToolView.h"
#include "game/scenes/bathe/BatheView.h"
#include "game/scenes/bathe/BatheWanJuView.h"
#include "game/scenes/bathe/BatheYuPaoView.h"
#include "tests/support/GameTest.h"

namespace bathetest {

using sprout::Vec2;

class BatheTest : public gametest::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        boot();
        advance(3.5);  // the home screen, its curtain gone
    }

    // Quits and starts the game again (a fresh process on the same data), back on home.
    void restartGame() {
        h->restart();
        advance(3.5);
    }

    // Opens the bath through the curtain, as the map does.
    void enterBath() {
        goTo(SCENE_BATHE);
        view = first<BatheView>(mainLayer());
        ASSERT_NE(view, nullptr);
        panel = view->getToolView();
        ASSERT_NE(panel, nullptr);
        h->clearSounds();
    }

    sprout::Node* node(const std::string& path) {
        sprout::Node* n = view->getSceneNode(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    int opacity(const std::string& path) {
        sprout::Node* n = node(path);
        return n ? n->getOpacity() : -1;
    }
    sprout::Node* tool(const std::string& name) {
        sprout::Node* group = panel->getUINode()->getChildByName("tool")->getChildByName("tool1");
        return group->getChildByName(name);
    }
    Vec2 at(const std::string& path) { return centre(node(path)); }
    int step() const { return view->getStep(); }
    sprout::Sprite* dropCopy() { return effects()->getChildByName<sprout::Sprite*>("drop_view"); }
    template <typename T>
    T* chooser() {
        return first<T>(view);
    }
    float percent() {
        auto* bar = dynamic_cast<sprout::LoadingBar*>(node("jindu/pro"));
        return bar ? bar->getPercent() : -1.f;
    }

    // ---- gestures ----
    // Presses at `from`, lets the held copy grow to its size, then moves so that the working point
    // (the touch moved by the factors of the copy's shown size) passes over each of `targets`,
    // one frame per move. Releases unless asked not to; then lets the copy fly back.
    void stroke(const Vec2& from, float fx, float fy, const std::vector<Vec2>& targets,
                bool release = true) {
        h->press(from);
        advance(0.55);
        Vec2 offset;
        if (sprout::Sprite* copy = dropCopy()) {
            offset = Vec2(fx * copy->getContentSize().width * copy->getScaleX(),
                          fy * copy->getContentSize().height * copy->getScaleY());
        }
        for (const Vec2& target : targets) {
            h->move(target - offset);
            h->advanceFrames(1);
        }
        if (release) finishStroke();
    }
    void finishStroke() {
        h->release();
        h->advanceFrames(1);
        advance(0.4);
    }
    // The same point `n` times (moves alternate by one point, so each is a real move).
    static std::vector<Vec2> times(const Vec2& p, int n) {
        std::vector<Vec2> out;
        for (int i = 0; i < n; ++i)
            out.push_back(p + Vec2(static_cast<float>(i % 2), 0.f));
        return out;
    }
    std::vector<Vec2> bubbles(const std::string& holder) {
        std::vector<Vec2> out;
        for (sprout::Node* b : node(holder)->getChildren())
            out.push_back(centre(b));
        return out;
    }
    // A baby dragged by the touch location itself.
    void carry(const std::string& from, const std::string& to) {
        stroke(at(from), 0.f, 0.f, {at(to)});
    }
    void tapSwitch() {
        h->tap(at("yugang/kaiguan"));
        h->advanceFrames(1);
    }

    // ---- the steps, as a player plays them ----
    void toTapOn() {
        enterBath();
        advance(BatheView::kStartDelay + 0.05);
    }
    // Water on, tub full, water off at once: no spill, straight to the foam.
    void toFoam() {
        toTapOn();
        tapSwitch();
        advance(BatheView::kFillSeconds + 0.05);
        tapSwitch();
        advance(0.6);  // the gel slides in
    }
    void pourFoam() {
        const Vec2 above = at("yugang/paomo") + Vec2(0.f, 60.f);
        stroke(centre(tool("paopaoye")), -0.3f, 0.3f, times(above, 52));
    }
    void toBabiesIn() {
        toFoam();
        pourFoam();
        advance(1.1);  // the babies come in
    }
    void putBabiesIn() {
        carry("nv", "yugang/nv");
        carry("nan", "yugang/nan");
        advance(0.6);
    }
    void toSoap() {
        toBabiesIn();
        putBabiesIn();
    }
    void soap(const char* bottle, const char* holder) {
        stroke(centre(tool(bottle)), -0.3f, 0.3f, bubbles(holder));
    }
    void shower(const char* holder) {
        stroke(at("yugang/pentou"), BatheView::kShowerReach, 0.f, bubbles(holder));
    }
    void toToy() {
        toSoap();
        soap("muyulu", "yugang/paopao");
        shower("yugang/paopao");
        advance(0.6);
        soap("xifaye", "yugang/paopao_tou");
        shower("yugang/paopao_tou");
        advance(0.6);
    }
    void giveToy() { stroke(centre(tool("wanju")), 0.3f, 0.3f, {at("yugang/wanju")}); }
    // Taps choice `tag` named `name` in the open chooser `T`.
    template <typename T>
    void choose(const char* name, int tag) {
        T* c = chooser<T>();
        ASSERT_NE(c, nullptr);
        sprout::Node* group = c->getUINode()->getChildByName("tool")->getChildByName("tool1");
        for (sprout::Node* item : group->getChildren()) {
            if (item->getName() == name && (tag < 0 || item->getTag() == tag)) {
                tapNode(item);
                advance(0.35);
                return;
            }
        }
        ADD_FAILURE() << name << "#" << tag << " missing";
    }
    void toBabiesOut() {
        toToy();
        giveToy();
        advance(1.7);  // the chooser and its choices are in
        choose<BatheWanJuView>("wanju", 2);
        choose<BatheWanJuView>("sure", -1);
    }
    void liftBabiesOut() {
        carry("yugang/nv", "nv_zhan/shenti");
        carry("yugang/nan", "nan_zhan/shenti");
        advance(0.6);
    }
    void dry() {
        std::vector<Vec2> wipe = times(at("nv_zhan/shuidi"), 52);
        for (const Vec2& p : times(at("nan_zhan/shuidi"), 52))
            wipe.push_back(p);
        stroke(centre(tool("maojin")), -0.3f, 0.3f, wipe);
    }
    void toRobes() {
        toBabiesOut();
        liftBabiesOut();
        dry();
        advance(0.6);
    }
    void putRobe(const std::string& baby) {
        stroke(centre(tool("yupao")), 0.3f, 0.3f, {at(baby + "/yupao")});
        advance(1.7);
    }
    void toLeave() {
        toRobes();
        putRobe("nv_zhan");
        choose<BatheYuPaoView>("yupao", 3);
        choose<BatheYuPaoView>("sure", -1);
        advance(0.6);
        putRobe("nan_zhan");
        choose<BatheYuPaoView>("yupao", 2);
        choose<BatheYuPaoView>("sure", -1);
    }
    void mopUp() {
        std::vector<Vec2> wipe = times(at("shuizi"), 60);
        stroke(centre(tool("tuoba")), -0.25f, -0.1f, wipe);
    }

    BatheView* view = nullptr;
    BatheToolView* panel = nullptr;
};

}  // namespace bathetest
