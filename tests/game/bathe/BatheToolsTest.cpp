// The panel's tools, the babies and the shower: what each move does and when a step ends.
#include <cmath>

#include "engine/scene/ParticleSystem.h"
#include "tests/game/bathe/BatheTest.h"

namespace bathetest {
namespace {

class BatheTools : public BatheTest {
  protected:
    // Opens the bath and starts `step` with the steps before it done.
    void startAt(BATHE_STEP s) {
        enterBath();
        view->onJumpToStep(s);
        advance(0.6);  // the step's tool slides in
        h->clearSounds();
    }
    // Presses a tool (or the shower) and lets its held copy grow; returns the offset from the
    // touch to the working point.
    Vec2 hold(const Vec2& from, float fx, float fy) {
        h->press(from);
        advance(0.55);
        sprout::Sprite* copy = dropCopy();
        EXPECT_NE(copy, nullptr);
        if (!copy) return Vec2();
        return Vec2(fx * copy->getContentSize().width * copy->getScaleX(),
                    fy * copy->getContentSize().height * copy->getScaleY());
    }
    // Moves so that the working point lands on `target` (plus 0 or 1 point, so each is a move).
    void workAt(const Vec2& target, const Vec2& offset, int i = 0) {
        h->move(target - offset + Vec2(static_cast<float>(i % 2), 0.f));
        h->advanceFrames(1);
    }
};

TEST_F(BatheTools, TheMopTakesFiveOffPerMoveAndTheStepChangesOnlyOnRelease) {
    startAt(BATHE_MOP);
    ASSERT_EQ(opacity("shuizi"), 255);
    const Vec2 off = hold(centre(tool("tuoba")), -0.25f, -0.1f);
    for (int i = 0; i < 50; ++i)
        workAt(at("shuizi"), off, i);
    EXPECT_EQ(opacity("shuizi"), 5);
    EXPECT_EQ(tool("tuoba")->getOpacity(), 255);
    workAt(at("shuizi"), off, 1);
    EXPECT_EQ(opacity("shuizi"), 0);
    EXPECT_EQ(tool("tuoba")->getOpacity(), 0);  // used up
    EXPECT_GT(h->soundCount("shua.mp3"), 0);
    EXPECT_EQ(step(), BATHE_MOP);
    workAt(at("shuizi"), off, 0);
    EXPECT_EQ(step(), BATHE_MOP);
    finishStroke();
    EXPECT_EQ(step(), BATHE_FOAM);
    EXPECT_EQ(tool("tuoba")->getOpacity(), 0);  // back in its place, but used up
    EXPECT_TRUE(shown(tool("paopaoye")));
}

TEST_F(BatheTools, FoamPouredBelowTheFoamLineDoesNothingAndFiftyOneMovesFillTheTub) {
    startAt(BATHE_FOAM);
    const Vec2 off = hold(centre(tool("paopaoye")), -0.3f, 0.3f);
    const Vec2 below = at("yugang/paomo") - Vec2(0.f, 60.f);
    for (int i = 0; i < 20; ++i)
        workAt(below, off, i);
    EXPECT_EQ(opacity("yugang/paomo"), 1);
    EXPECT_EQ(h->soundCount("sapaopao.mp3"), 0);
    const Vec2 above = at("yugang/paomo") + Vec2(0.f, 20.f);
    for (int i = 0; i < 49; ++i)
        workAt(above, off, i);
    EXPECT_EQ(opacity("yugang/paomo"), 246);
    workAt(above, off, 1);
    EXPECT_EQ(opacity("yugang/paomo"), 251);
    EXPECT_EQ(tool("paopaoye")->getOpacity(), 255);
    workAt(above, off, 0);
    EXPECT_EQ(opacity("yugang/paomo"), 255);
    EXPECT_EQ(tool("paopaoye")->getOpacity(), 0);  // the gel is used up at the same move
    EXPECT_GT(h->soundCount("sapaopao.mp3"), 0);
    EXPECT_GT(count<sprout::ParticleSystem>(node("yugang/paomo")), 0);  // bubbles fly up
    finishStroke();
    EXPECT_EQ(step(), BATHE_BABIES_IN);
}

TEST_F(BatheTools, FoamWithoutSizeGetsItsBubblesOnItsEdge) {
    startAt(BATHE_FOAM);
    node("yugang/paomo")->setContentSize({0.5f, 0.5f});
    const Vec2 off = hold(centre(tool("paopaoye")), -0.3f, 0.3f);
    for (int i = 0; i < 30; ++i)
        workAt(at("yugang/paomo") + Vec2(0.f, 20.f), off, i);
    EXPECT_EQ(opacity("yugang/paomo"), 151);
    int bubbles = 0;
    for (sprout::Node* child : node("yugang/paomo")->getChildren()) {
        if (!dynamic_cast<sprout::ParticleSystem*>(child)) continue;
        ++bubbles;
        EXPECT_EQ(child->getPosition(), Vec2(0.f, 0.f));
    }
    EXPECT_GT(bubbles, 0);
}

TEST_F(BatheTools, EachBodyBubbleShowsOnceAndTheStepEndsWhenAllAreShown) {
    startAt(BATHE_SOAP);
    std::vector<Vec2> spots = bubbles("yugang/paopao");
    const Vec2 off = hold(centre(tool("muyulu")), -0.3f, 0.3f);
    workAt(spots[0], off);
    // The bubbles near the working point show, each with one sound.
    int near = 0;
    for (sprout::Node* bubble : node("yugang/paopao")->getChildren())
        if (bubble->getOpacity() == 255) ++near;
    EXPECT_GE(near, 1);
    EXPECT_LT(near, static_cast<int>(spots.size()));
    EXPECT_EQ(h->soundCount("doudou.mp3"), near);
    EXPECT_EQ(node("yugang/paopao")->getChildren().front()->getOpacity(), 255);
    for (int i = 1; i < 4; ++i)
        workAt(spots[0], off, i);  // the same place again: no new sound
    EXPECT_EQ(h->soundCount("doudou.mp3"), near);
    finishStroke();
    EXPECT_EQ(step(), BATHE_SOAP);  // not every bubble is shown yet

    const Vec2 again = hold(centre(tool("muyulu")), -0.3f, 0.3f);
    for (size_t i = 0; i < spots.size(); ++i)
        workAt(spots[i], again, static_cast<int>(i));
    const size_t all = spots.size();
    EXPECT_EQ(h->soundCount("doudou.mp3"), static_cast<int>(all));
    EXPECT_EQ(step(), BATHE_SOAP);
    finishStroke();
    EXPECT_EQ(step(), BATHE_RINSE_BODY);
    advance(0.5);
    for (sprout::Node* bubble : node("yugang/paopao")->getChildren()) {
        // One of 0.7, 0.8, 0.9, 1.0, 1.1: the ratio is not cut to a whole number.
        const float s = bubble->getScale();
        EXPECT_GE(s, 0.69f) << bubble->getName();
        EXPECT_LE(s, 1.11f);
        EXPECT_NEAR(s * 10.f, std::round(s * 10.f), 1e-3);
        // Bubbles named "paopao" carry flying bubbles.
        EXPECT_EQ(count<sprout::ParticleSystem>(bubble), bubble->getName() == "paopao" ? 1 : 0);
    }
    EXPECT_NE(effects()->getChildByName("move_head"), nullptr);  // from the shower to a bubble
}

TEST_F(BatheTools, TheShowerRinsesEachBubbleOnceAndWetsTheFloor) {
    startAt(BATHE_RINSE_BODY);
    std::vector<Vec2> spots = bubbles("yugang/paopao");
    sprout::Node* first = node("yugang/paopao")->getChildren().front();
    const Vec2 home = first->getPosition();
    const int stain = opacity("shuizi");
    const Vec2 off = hold(at("yugang/pentou"), BatheView::kShowerReach, 0.f);
    EXPECT_TRUE(h->isSoundLooping("pentou.mp3"));
    EXPECT_EQ(effects()->getChildByName("move_head"), nullptr);
    workAt(spots[0], off);
    EXPECT_LT(first->getOpacity(), 255);  // rinsed: 254, fading out
    EXPECT_GT(first->getOpacity(), 200);
    EXPECT_EQ(count<sprout::ParticleSystem>(first), 0);  // its flying bubbles go
    EXPECT_EQ(opacity("shuizi"), stain + 1);
    advance(0.5);
    EXPECT_EQ(first->getOpacity(), 1);
    EXPECT_NEAR(first->getPositionY(), home.y - 50.f, 1e-3);
    workAt(spots[0], off, 1);  // no second rinse: it is not fully shown any more
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);  // only the jump back waits
    advance(0.15);
    EXPECT_EQ(first->getPosition(), home);
    h->release();
    h->advanceFrames(1);
    EXPECT_FALSE(h->isSoundPlaying("pentou.mp3"));
    EXPECT_EQ(step(), BATHE_RINSE_BODY);  // the others are still foamy
    advance(0.4);

    const Vec2 again = hold(at("yugang/pentou"), BatheView::kShowerReach, 0.f);
    for (size_t i = 1; i < spots.size(); ++i)
        workAt(spots[i], again, static_cast<int>(i));
    EXPECT_EQ(step(), BATHE_RINSE_BODY);
    finishStroke();
    EXPECT_EQ(step(), BATHE_SHAMPOO);
}

TEST_F(BatheTools, AnEmptyBubbleHolderGivesNoHintAndItsStepEndsOnTheNextRelease) {
    startAt(BATHE_SOAP);
    node("yugang/paopao")->removeAllChildren();
    stroke(centre(tool("muyulu")), -0.3f, 0.3f, {at("yugang/nv")});
    EXPECT_EQ(step(), BATHE_RINSE_BODY);
    EXPECT_EQ(effects()->getChildByName("move_head"), nullptr);
    h->tap(at("yugang/pentou"));
    advance(0.4);
    EXPECT_EQ(step(), BATHE_SHAMPOO);
}

TEST_F(BatheTools, ABabyDroppedOnTheOtherBabysPlaceFliesBackAndTheFirstStaysIn) {
    startAt(BATHE_BABIES_IN);
    advance(0.5);  // both have come in
    EXPECT_NE(effects()->getChildByName("move_head"), nullptr);
    carry("nv", "yugang/nv");
    EXPECT_EQ(opacity("yugang/nv"), 255);
    EXPECT_EQ(opacity("nv"), 0);
    EXPECT_EQ(effects()->getChildByName("move_head"), nullptr);
    const Vec2 home = node("nan")->getPosition();
    carry("nan", "yugang/nv");
    EXPECT_EQ(opacity("yugang/nan"), 1);
    EXPECT_EQ(opacity("nan"), 255);
    EXPECT_TRUE(shown(node("nan")));
    EXPECT_EQ(node("nan")->getPosition(), home);
    EXPECT_EQ(opacity("yugang/nv"), 255);
    EXPECT_EQ(step(), BATHE_BABIES_IN);
    carry("nan", "yugang/nan");
    EXPECT_EQ(step(), BATHE_SOAP);
}

TEST_F(BatheTools, LiftedOutOnTheWrongPlaceABabyStaysInTheTub) {
    startAt(BATHE_BABIES_OUT);
    carry("yugang/nan", "nv_zhan/shenti");
    EXPECT_EQ(opacity("yugang/nan"), 255);
    EXPECT_EQ(opacity("nv_zhan"), 1);
    carry("yugang/nv", "nv_zhan/shenti");
    EXPECT_EQ(opacity("nv_zhan"), 255);
    EXPECT_EQ(step(), BATHE_BABIES_OUT);
    carry("yugang/nan", "nan_zhan/shenti");
    EXPECT_EQ(step(), BATHE_DRY);
    EXPECT_FLOAT_EQ(percent(), 0.f);
}

TEST_F(BatheTools, TheTowelsProgressIsExactAndTheBarComesAndGoesWithTheDrag) {
    startAt(BATHE_DRY);
    const Vec2 off = hold(centre(tool("maojin")), -0.3f, 0.3f);
    EXPECT_TRUE(node("jindu")->isVisible());
    workAt(at("nv_zhan/shuidi"), off);
    EXPECT_EQ(opacity("nv_zhan/shuidi"), 250);
    EXPECT_NEAR(percent(), 5.f / 510.f * 100.f, 1e-4);  // 0.98 %, not 0
    for (int i = 0; i < 50; ++i)
        workAt(at("nv_zhan/shuidi"), off, i);
    EXPECT_EQ(opacity("nv_zhan/shuidi"), 0);
    EXPECT_NEAR(percent(), 50.f, 1e-4);
    finishStroke();
    EXPECT_FALSE(node("jindu")->isVisible());
    EXPECT_EQ(step(), BATHE_DRY);
    EXPECT_NEAR(percent(), 50.f, 1e-4);  // the bar keeps the last move's value

    const Vec2 again = hold(centre(tool("maojin")), -0.3f, 0.3f);
    for (int i = 0; i < 51; ++i)
        workAt(at("nan_zhan/shuidi"), again, i);
    EXPECT_NEAR(percent(), 100.f, 1e-4);
    finishStroke();
    EXPECT_EQ(step(), BATHE_ROBE_FIRST);
}

TEST_F(BatheTools, AToolOfAnotherStepOnlyTaps) {
    startAt(BATHE_FOAM);
    // The towel, shown by hand over the gel (the panel shows only the step's tool).
    tool("maojin")->setVisible(true);
    tool("maojin")->setOpacity(255);
    h->tap(centre(tool("maojin")));
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_EQ(h->soundCount("click_btn.mp3"), 1);
    EXPECT_EQ(step(), BATHE_FOAM);
}

}  // namespace
}  // namespace bathetest
