// The map screen.
#include "game/screens/MapView.h"
#include "tests/game/screens/GameFixture.h"

namespace {

// Boots the whole game, walks to the map screen and then drives it with simulated fingers,
// checking which screen opens and how often the click sounds. Tests look up steps and captions by
// name and tag, tap or press them, and let simulated time run before asking for the screen,
// because a tap plays its sound at once but changes the screen a moment later. The tag ties a
// caption to its step and is also what selects the scene.
class Map : public gametest::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        advance(3.5);  // home, its curtain gone
        goTo(SCENE_MAP);
        map = first<MapView>(mainLayer());
        ASSERT_NE(map, nullptr);
        // Clicks played on the way to the map must not count, since the tests expect exact totals.
        h->clearSounds();
    }
    // The first direct child of the map's layout with that name and tag.
    sprout::Node* piece(const char* name, int tag) {
        // A step and its caption share a tag, so both name and tag must match. A miss records a
        // failure and returns null without ending the test.
        for (sprout::Node* child : map->getUINode()->getChildren())
            if (child->getName() == name && child->getTag() == tag) return child;
        ADD_FAILURE() << name << "#" << tag << " missing";
        return nullptr;
    }
    // An action alone is not enough: the scale must also have left 1 on at least one axis, so a
    // node with some other action at its resting size does not count.
    static bool squashing(sprout::Node* node) {
        return node->getNumberOfRunningActions() > 0 &&
               (node->getScaleX() != 1.f || node->getScaleY() != 1.f);
    }

    MapView* map = nullptr;
};

struct StepCase {
    int tag;
    CURRENTSCENE screen;
};

class MapStep : public Map, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MapStep, AStepOpensItsScreen) {
    tapNode(piece("step", GetParam().tag));
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    // Straight after the tap the map is still current; the new screen is due within the next 0.35
    // s.
    EXPECT_EQ(screen(), SCENE_MAP);
    advance(0.35);
    EXPECT_EQ(screen(), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Steps, MapStep,
                         ::testing::Values(StepCase{1, SCENE_PLAY}, StepCase{2, SCENE_BATHE},
                                           StepCase{3, SCENE_REPAIR_NV},
                                           StepCase{4, SCENE_MAKECLOTHES},
                                           StepCase{5, SCENE_DRESSUP}, StepCase{6, SCENE_SHOW}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return "Tag" + std::to_string(info.param.tag);
                         });

TEST_F(Map, ACaptionTapSquashesCaptionAndStepAndOpensTheStep) {
    sprout::Node* caption = piece("level", 2);
    sprout::Node* step = piece("step", 2);
    tapNode(caption);
    EXPECT_TRUE(squashing(caption));
    EXPECT_TRUE(squashing(step));
    EXPECT_FALSE(squashing(piece("step", 1)));
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    advance(0.35);
    EXPECT_EQ(screen(), SCENE_BATHE);
    // The squash ends at the resting scale.
    EXPECT_FLOAT_EQ(step->getScale(), 1.f);
}

TEST_F(Map, OfTwoFingersOnlyTheFirstCompletedTapNavigates) {
    h->press(centre(piece("step", 1)), 0);
    h->press(centre(piece("step", 2)), 1);
    h->advanceFrames(1);
    // Finger 1, on step 2, lifts first, so step 2 wins although step 1 was pressed earlier.
    h->release(1);
    h->advanceFrames(1);
    h->release(0);
    advance(0.35);
    EXPECT_EQ(screen(), SCENE_BATHE);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
}

TEST_F(Map, OfTwoFingersTheEarlierReleaseWinsInEitherOrder) {
    h->press(centre(piece("step", 1)), 0);
    h->press(centre(piece("step", 2)), 1);
    h->advanceFrames(1);
    h->release(0);
    h->advanceFrames(1);
    h->release(1);
    advance(0.35);
    EXPECT_EQ(screen(), SCENE_PLAY);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
}

TEST_F(Map, ASecondTapWhileLeavingIsIgnored) {
    tapNode(piece("step", 4));
    // No time is advanced between the two taps here, so this one falls into the wait before step 4
    // opens.
    tapNode(piece("step", 5));
    advance(0.35);
    EXPECT_EQ(screen(), SCENE_MAKECLOTHES);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
}

TEST_F(Map, AFingerThatSlidesOffDoesNothingAndLeavesTheMapUsable) {
    h->press(centre(piece("step", 1)));
    h->advanceFrames(1);
    h->move(sprout::Vec2(5, 5));
    h->release();
    // Longer than the 0.35 s in which a completed tap changes the screen, so a late change would
    // show up here.
    advance(0.5);
    EXPECT_EQ(screen(), SCENE_MAP);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 0);
    tapNode(piece("step", 3));
    advance(0.35);
    EXPECT_EQ(screen(), SCENE_REPAIR_NV);
}

TEST_F(Map, ATapOnNeitherStepNorCaptionIsNotClaimed) {
    gametest::CountingView* beneath = addViewBeneath();
    h->tap(sprout::Vec2(3, 3));
    // The view below counts touches that reach it; one means the map let this touch through.
    EXPECT_EQ(beneath->began, 1);
    EXPECT_EQ(screen(), SCENE_MAP);
}

TEST(MapScreens, TagsOutsideTheTableOpenNothing) {
    // 0 and 7 lie directly beside the valid steps 1 to 6.
    EXPECT_EQ(MapView::sceneForStep(0), SCENE_NONE);
    EXPECT_EQ(MapView::sceneForStep(7), SCENE_NONE);
    EXPECT_EQ(MapView::sceneForStep(-1), SCENE_NONE);
}

}  // namespace
