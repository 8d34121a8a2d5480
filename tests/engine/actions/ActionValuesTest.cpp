// What the actions do to a node: start values, rotate-to's turning rule, eases, fades, tints,
// frame animation, reverses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialInOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseQuadIn.h"
#include "engine/actions/EaseQuadInOut.h"
#include "engine/actions/EaseQuadOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace sprout;
using sprout::testing::ActionTest;

namespace {

// Gives the value tests a suite name of their own on top of the shared ActionTest fixture.
class ActionValuesTest : public ActionTest {};

// ---- start values ----

TEST_F(ActionValuesTest, ToActionsReadTheirStartWhenTheyStartNotWhenCreated) {
    Node* n = addNode();
    // All three actions are created before the node gets its values. Had they stored the start at
    // creation, the move would be at 50 rather than 75 half way.
    auto* move = MoveTo::create(0.5f, {100, 0});
    auto* scale = ScaleTo::create(0.5f, 3.f);
    auto* fade = FadeTo::create(0.5f, 0);
    n->setPosition(50, 0);
    n->setScale(2.f);
    n->setOpacity(100);
    n->runAction(move);
    n->runAction(scale);
    n->runAction(fade);
    // 15 frames are half of 0.5 s: 50 to 100 gives 75, scale 2 to 3 gives 2.5 and opacity 100 to 0
    // gives 50. The three actions run side by side on one node.
    frames(15);
    EXPECT_NEAR(n->getPositionX(), 75.f, 1e-3);
    EXPECT_NEAR(n->getScale(), 2.5f, 1e-4);
    EXPECT_EQ(n->getOpacity(), 50);
}

TEST_F(ActionValuesTest, StepsOfASequenceStartWhereThePreviousStepLeftTheNode) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.2f, {100, 0})));
    frames(3);
    n->setPosition(40, 0);  // moved by something else during the delay
    // Frame 6 ends the delay. The move has started but has no time left to use, so the node still
    // stands at 40.
    frames(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 40.f);
    // Six of the move's twelve frames: 40 + 60 / 2 = 70. A start read when the whole sequence
    // began would give 50.
    frames(6);
    EXPECT_NEAR(n->getPositionX(), 70.f, 1e-3);
}

// ---- rotate ----

struct RotateCase {
    // Degrees, and not limited to one turn: the cases use negative angles and 720 as well.
    float from, to;
    float halfway;  // rotation after half the time
    // The target as it was given, not the angle reached by turning. From 350 to 10 the node turns
    // forward through 360, then ends on 10 rather than 370.
    float end;
};

TEST_F(ActionValuesTest, RotateToTurnsTheShortWayAndExactly180Forwards) {
    // The turn is the difference brought into the range above -180 up to 180. For 0 to 270 that is
    // -90, so half way is -45; for 720 to 30 it is +30, so half way is 735. A difference of
    // exactly 180 either way turns forwards: 90 to -90 passes 180.
    const RotateCase cases[] = {
        {0, 60, 30, 60},     {60, 0, 30, 0},         {0, 180, 90, 180},  {180, 360, 270, 360},
        {0, -180, 90, -180}, {90, -90, 180, -90},    {350, 10, 360, 10}, {10, 350, 0, 350},
        {0, 270, -45, 270},  {720, 30, 735, 30},     {-20, 20, 0, 20},   {45, 45, 45, 45},
        {-90, 90, 0, 90},    {170, -170, 180, -170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.f, c.to));
        frames(30);
        EXPECT_NEAR(n->getRotation(), c.halfway, 1e-3);
        frames(30);
        EXPECT_FLOAT_EQ(n->getRotation(), c.end);
        n->removeFromParent();
    }
}

// "to 180 in 1 s, to 360 in 1 s, set 0", forever: a forward spin of a full turn each time.
TEST_F(ActionValuesTest, RotateToSpinsFullTurnsForwards) {
    Node* n = addNode();
    // Both turns are exactly 180 degrees, the case where either direction is equally short, so a
    // steady spin depends on the rule that a half turn goes forwards.
    n->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(1.f, 180), RotateTo::create(1.f, 360),
                         CallFunc::create([n] { n->setRotation(0); }))));
    float prev = 0;
    float turned = 0;
    for (int f = 1; f <= 360; ++f) {
        frames(1);
        float r = n->getRotation();
        // On frame 120 the second turn ends at 360 and the call sets 0 within the same step, so 0
        // is what can be read.
        if (f % 120 == 0) {
            EXPECT_NEAR(r, 0.f, 1e-3) << "frame " << f;
            // The reset hides the last bit of the turn, so it is measured up to 360: from 357 on
            // frame 119 that is 3 degrees, like any other frame.
            turned += 360.f - prev;
        } else {
            EXPECT_NEAR(r - prev, 3.f, 1e-3) << "frame " << f;
            turned += r - prev;
        }
        prev = r;
    }
    EXPECT_NEAR(turned, 3 * 360.f, 1e-2);
}

// "to 60 in 0.15 s, back to 0 in 0.15 s" goes out and back, never the long way.
TEST_F(ActionValuesTest, RotateToWobbles) {
    Node* n = addNode();
    n->runAction(Sequence::create(RotateTo::create(0.15f, 60), RotateTo::create(0.15f, 0)));
    // The extremes over all 18 frames show the path taken: a turn the long way would leave the
    // range 0 to 60 even if it ended on the right angle.
    float lo = 0, hi = 0;
    for (int f = 1; f <= 18; ++f) {
        frames(1);
        lo = std::min(lo, n->getRotation());
        hi = std::max(hi, n->getRotation());
        if (f == 9) {
            EXPECT_FLOAT_EQ(n->getRotation(), 60.f);
        }
    }
    EXPECT_FLOAT_EQ(lo, 0.f);
    EXPECT_FLOAT_EQ(hi, 60.f);
    EXPECT_FLOAT_EQ(n->getRotation(), 0.f);
}

TEST_F(ActionValuesTest, RotateByAddsToTheRotation) {
    Node* n = addNode();
    n->setRotation(350);
    // Unlike RotateTo, the angle is neither shortened nor wrapped: two full turns from 350 end at
    // 1070.
    n->runAction(RotateBy::create(0.5f, 720));
    frames(30);
    EXPECT_FLOAT_EQ(n->getRotation(), 1070.f);
}

// ---- eases ----

using Curve = float (*)(float);
struct EaseCase {
    const char* name;
    // A plain function pointer, so the curve can be sampled without an action, a node or any
    // frames.
    Curve curve;
    float at[7];  // at t = 0, 0.1, 0.25, 0.5, 0.75, 0.9, 1
};

const EaseCase kEases[] = {
    {"EaseBackIn",
     &EaseBackIn::curve,
     {0.f, -0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f, 1.f}},
    {"EaseBackOut",
     &EaseBackOut::curve,
     {0.f, 0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f, 1.f}},
    {"EaseBackInOut",
     &EaseBackInOut::curve,
     {0.f, -0.037519f, -0.099682f, 0.5f, 1.099682f, 1.037519f, 1.f}},
    {"EaseExponentialIn",
     &EaseExponentialIn::curve,
     {0.f, 0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.5f, 1.f}},
    {"EaseExponentialOut",
     &EaseExponentialOut::curve,
     {0.f, 0.5f, 0.823223f, 0.968750f, 0.994476f, 0.998047f, 1.f}},
    {"EaseExponentialInOut",
     &EaseExponentialInOut::curve,
     {0.f, 0.001953f, 0.015625f, 0.5f, 0.984375f, 0.998047f, 1.f}},
    {"EaseSineIn",
     &EaseSineIn::curve,
     {0.f, 0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f, 1.f}},
    {"EaseSineOut",
     &EaseSineOut::curve,
     {0.f, 0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f, 1.f}},
    {"EaseSineInOut",
     &EaseSineInOut::curve,
     {0.f, 0.024472f, 0.146447f, 0.5f, 0.853553f, 0.975528f, 1.f}},
    {"EaseQuadIn", &EaseQuadIn::curve, {0.f, 0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f, 1.f}},
    {"EaseQuadOut", &EaseQuadOut::curve, {0.f, 0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f, 1.f}},
    {"EaseQuadInOut", &EaseQuadInOut::curve, {0.f, 0.02f, 0.125f, 0.5f, 0.875f, 0.98f, 1.f}},
};

TEST(EaseCurves, SamplePoints) {
    // Must keep the order of EaseCase::at, since both are read with the same index.
    const float ts[7] = {0.f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.f};
    for (const auto& e : kEases) {
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(e.curve(ts[i]), e.at[i], 2e-5) << e.name << " at " << ts[i];
    }
}

// An "in" curve is its "out" sibling turned round; in-out curves are point-symmetric.
TEST(EaseCurves, SiblingsMirrorEachOther) {
    // Example with the quad pair at t = 0.25: in gives 0.0625, out at 0.75 gives 0.9375, and 1 -
    // 0.9375 is 0.0625 again.
    const std::pair<Curve, Curve> pairs[] = {
        {&EaseBackIn::curve, &EaseBackOut::curve},
        {&EaseExponentialIn::curve, &EaseExponentialOut::curve},
        {&EaseSineIn::curve, &EaseSineOut::curve},
        {&EaseQuadIn::curve, &EaseQuadOut::curve},
    };
    const Curve inOut[] = {&EaseBackInOut::curve, &EaseExponentialInOut::curve,
                           &EaseSineInOut::curve, &EaseQuadInOut::curve};
    // Steps of 0.05 from 0.05 to 0.95. The two ends are left out because SamplePoints checks them.
    for (int i = 1; i < 20; ++i) {
        float t = i / 20.f;
        for (auto [in, out] : pairs)
            EXPECT_NEAR(in(t), 1.f - out(1.f - t), 1e-5) << t;
        for (Curve c : inOut)
            EXPECT_NEAR(c(t), 1.f - c(1.f - t), 1e-5) << t;
    }
}

TEST_F(ActionValuesTest, BackOutOvershootsThenSettlesExactlyOnTarget) {
    Node* n = addNode();
    // Going from 0 to 1 makes the scale equal to the eased value, so the curve's overshoot can be
    // read straight from the node.
    n->setScale(0.f);
    n->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.f)));
    float peak = 0;
    for (int f = 1; f <= 30; ++f) {
        frames(1);
        // The peak lies between the sample points, at about 1.1 shortly after half time, so it is
        // collected over all frames and checked against a narrow range.
        peak = std::max(peak, n->getScale());
    }
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionValuesTest, BackInWindsUpBelowTheStartFirst) {
    Node* n = addNode();
    // The target is 0, so the scale is 1 minus the curve. Where the curve dips below 0 the node
    // grows first: -0.0877 at half time shows as a scale of 1.0877.
    n->runAction(EaseBackIn::create(ScaleTo::create(0.5f, 0.f)));
    float peak = 0;
    for (int f = 1; f <= 30; ++f) {
        frames(1);
        peak = std::max(peak, n->getScale());
    }
    EXPECT_GT(peak, 1.08f);
    EXPECT_FLOAT_EQ(n->getScale(), 0.f);
}

TEST_F(ActionValuesTest, ExponentialOutCoversHalfTheWayInATenth) {
    Node* n = addNode();
    n->runAction(EaseExponentialOut::create(MoveTo::create(3.f, {1000, 0})));
    // 18 of 180 frames is t = 0.1, where the curve stands at 0.5, so the node has covered 500 of
    // 1000 points.
    frames(18);  // 0.3 s
    EXPECT_NEAR(n->getPositionX(), 500.f, 0.05f);
    frames(162);
    EXPECT_FLOAT_EQ(n->getPositionX(), 1000.f);
}

// ---- other interval and instant actions ----

TEST_F(ActionValuesTest, ScaleToPerAxisAndScaleBy) {
    Node* n = addNode();
    // Different start values per axis would expose an action that reads or writes just one of
    // them.
    n->setScale(2.f, 1.f);
    n->runAction(
        Sequence::create(ScaleTo::create(0.1f, 1.1f, 0.8f), ScaleBy::create(0.1f, 2.f, 3.f)));
    frames(6);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.8f);
    // ScaleBy multiplies what the previous step left: 1.1 * 2 = 2.2 and 0.8 * 3 = 2.4.
    frames(6);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.2f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 2.4f);
}

TEST_F(ActionValuesTest, FadesAndTint) {
    Node* n = addNode();
    n->setOpacity(0);
    n->runAction(
        Sequence::create(FadeIn::create(0.1f), FadeTo::create(0.1f, 1), FadeOut::create(0.1f)));
    // Two of the six fade-in frames: 255 / 3 = 85.
    frames(2);
    EXPECT_EQ(n->getOpacity(), 85);
    frames(4);
    EXPECT_EQ(n->getOpacity(), 255);
    frames(6);
    EXPECT_EQ(n->getOpacity(), 1);
    frames(6);
    EXPECT_EQ(n->getOpacity(), 0);

    Node* t = addNode();
    t->runAction(TintTo::create(0.5f, Color3B(255, 0, 100)));
    // A third of the way from white: green is 255 - 85 = 170, and blue is 255 - 155 / 3 = 203.33,
    // stored as 203.
    frames(10);
    EXPECT_EQ(t->getColor(), Color3B(255, 170, 203));
    frames(20);
    EXPECT_EQ(t->getColor(), Color3B(255, 0, 100));
}

TEST_F(ActionValuesTest, ShowHidePlace) {
    Node* n = addNode();
    // Hide takes effect on the first frame. Show and Place take no time either, so both run on
    // frame 6, when the delay ends.
    n->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                  Place::create({7, 8})));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    frames(5);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

TEST_F(ActionValuesTest, ReversesUndoTheirMotion) {
    Node* n = addNode();
    n->setPosition(10, 10);
    auto* there = Sequence::create(MoveBy::create(0.1f, {30, 0}), RotateBy::create(0.1f, 45),
                                   ScaleBy::create(0.1f, 2.f));
    // The reverse carries the opposite steps: move by -30, rotate by -45, scale by one half.
    // `there` still runs afterwards, so reversing must leave the original usable.
    auto* back = there->reverse();
    // Stops here on null, so a missing reverse is reported before it is passed into a Sequence.
    ASSERT_NE(back, nullptr);
    n->runAction(Sequence::create(there, back));
    frames(18);
    EXPECT_EQ(n->getPosition(), Vec2(40, 10));
    EXPECT_FLOAT_EQ(n->getRotation(), 45.f);
    EXPECT_FLOAT_EQ(n->getScale(), 2.f);
    frames(18);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(n->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.f);
}

TEST_F(ActionValuesTest, ToActionsHaveNoReverse) {
    // A "to" action knows its target but has no start before it runs, so there is nothing to go
    // back to and the result is null.
    EXPECT_EQ(MoveTo::create(1.f, {})->reverse(), nullptr);
    // One step without a reverse is enough to make the whole sequence irreversible, even though
    // the delay could be reversed.
    EXPECT_EQ(Sequence::create(DelayTime::create(1.f), RotateTo::create(1.f, 3))->reverse(),
              nullptr);
    EXPECT_TRUE(logged("no reverse"));
}

TEST_F(ActionValuesTest, ClonesRunIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    auto* move = Sequence::create(MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {0, 10}));
    a->runAction(move);
    frames(6);
    // The clone is taken while the original is half done. It must start from its own beginning:
    // after six more frames b has finished its first move, whereas a has finished both.
    b->runAction(move->clone());
    frames(6);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    // b has only just begun its second step.
    EXPECT_FLOAT_EQ(b->getPositionX(), 10.f);
    // A tolerance instead of an exact 0, because a rounding remainder of the first step may
    // already have moved the second one slightly.
    EXPECT_NEAR(b->getPositionY(), 0.f, 1e-4);
}

// ---- frame animation ----

TEST_F(ActionValuesTest, AnimateShowsEachFrameForItsDelay) {
    // Built directly because addNode gives a plain Node, and the pictures can be read from a
    // Sprite.
    Sprite* s = Sprite::create("idle.png");
    scene->addChild(s);
    // Three pictures of 0.1 s shown twice: 6 frames each, 18 per loop, 36 in total.
    auto* anim = Animation::create({"a.png", "b.png", "c.png"}, 0.1f, 2);
    s->runAction(Animate::create(anim));
    std::vector<std::string> seen;
    for (int f = 1; f <= 40; ++f) {
        frames(1);
        seen.push_back(s->getTextureFile());
    }
    // A picture changes on the frame where its time is up, so b appears on frame 6, not 7, and
    // frame 18 is already the first picture of the second loop. On frame 36 no third loop begins:
    // c stays, also after the end.
    const std::pair<int, const char*> expect[] = {{1, "a.png"},  {5, "a.png"},  {6, "b.png"},
                                                  {12, "c.png"}, {17, "c.png"}, {18, "a.png"},
                                                  {30, "c.png"}, {36, "c.png"}, {40, "c.png"}};
    for (auto [frame, file] : expect)
        EXPECT_EQ(seen[frame - 1], file) << "frame " << frame;
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionValuesTest, AnimateForeverLoopsAndCanRestoreThePicture) {
    Sprite* s = Sprite::create("idle.png");
    scene->addChild(s);
    s->runAction(
        RepeatForever::create(Animate::create(Animation::create({"x.png", "y.png"}, 0.05f))));
    // One loop is 2 * 3 = 6 frames, so frame 6 shows the first picture of the next loop and frame
    // 9 the second.
    frames(6);
    EXPECT_EQ(s->getTextureFile(), "x.png");
    frames(3);
    EXPECT_EQ(s->getTextureFile(), "y.png");
    // Without this the endless animation would go on setting pictures and mix with the one started
    // below.
    s->stopAllActions();

    auto* once = Animation::create({"p.png", "q.png"}, 0.05f);
    once->setRestoreOriginalFrame(true);
    // Set before the start, so the picture to be restored differs from both pictures of the
    // animation.
    s->setTexture("idle.png");
    s->runAction(Animate::create(once));
    frames(3);
    EXPECT_EQ(s->getTextureFile(), "q.png");
    // Frame 6 ends the only loop, and the restored picture replaces q.png within that same step.
    frames(3);
    EXPECT_EQ(s->getTextureFile(), "idle.png");
}

TEST_F(ActionValuesTest, AnimateOnAPlainNodeDoesNothing) {
    Node* n = addNode();
    n->runAction(Animate::create(Animation::create({"a.png"}, 0.1f)));
    // More than the 6 frames the animation would last, so an action that cannot work on its node
    // must still end and not stay attached.
    frames(10);
    EXPECT_TRUE(logged("not a sprite"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

}  // namespace
