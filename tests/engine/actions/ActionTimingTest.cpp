// End frames on fixed 1/60 s steps: single actions, sequences, spawns, repeats, and the looping
// rules of RepeatForever.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace sprout;
using sprout::testing::ActionTest;

namespace {

// Adds nothing to the shared fixture but a suite name of its own; addNode, frames and
// framesUntilDone come from ActionTest.
class ActionTimingTest : public ActionTest {};

struct EndFrameCase {
    const char* name;
    // A factory rather than a ready action, so each action is built just before it runs, inside
    // its own pass of the loop.
    std::function<FiniteTimeAction*()> make;
    // Counted from 1 in steps of 1/60 s, so a delay of 0.05 s ends on frame 3. An action with no
    // length still needs one step to run, hence 1 for a lone call.
    int endFrame;
};

TEST_F(ActionTimingTest, EndFramesOnSixtiethSteps) {
    // Most of these durations have no exact binary form, and neither has 1/60. Added-up steps can
    // fall a hair short of 0.15f or 0.7f, yet the table wants exactly 9 and 42, so a rounding
    // error must not cost an extra frame.
    const std::vector<EndFrameCase> cases = {
        {"move 0.5",
         [] {
             return MoveTo::create(0.5f, {100, 0});
         },
         30},
        {"delay 0.05", [] { return DelayTime::create(0.05f); }, 3},
        {"delay 0.1", [] { return DelayTime::create(0.1f); }, 6},
        {"delay 0.15", [] { return DelayTime::create(0.15f); }, 9},
        {"delay 0.3", [] { return DelayTime::create(0.3f); }, 18},
        {"delay 0.7", [] { return DelayTime::create(0.7f); }, 42},
        {"delay 1/3", [] { return DelayTime::create(1.f / 3.f); }, 20},
        {"delay 5", [] { return DelayTime::create(5.f); }, 300},
        {"call alone", [] { return CallFunc::create([] {}); }, 1},
        {"sequence 0.5 0.3 0.15",
         [] {
             // 0.5 + 0.3 + 0.15 = 0.95 s, and 0.95 * 60 = 57.
             return Sequence::create(MoveTo::create(0.5f, {1, 0}), MoveTo::create(0.3f, {2, 0}),
                                     MoveTo::create(0.15f, {3, 0}));
         },
         57},
        {"sequence of ten 0.1",
         [] {
             // Ten rounded values of 0.1 must still add up to one second. An error of one frame
             // per step would show here as 70 instead of 60.
             std::vector<FiniteTimeAction*> v;
             for (int i = 0; i < 10; ++i)
                 v.push_back(DelayTime::create(0.1f));
             return Sequence::create(v);
         },
         60},
        {"sequence of three 1/3",
         [] {
             return Sequence::create(DelayTime::create(1.f / 3.f), DelayTime::create(1.f / 3.f),
                                     DelayTime::create(1.f / 3.f));
         },
         60},
        {"sequence with calls",
         [] {
             // Calls take no time, so just the two delays count: 0.5 s, frame 30. The last call
             // has to run on the frame that ends the second delay, or the end would slip to 31.
             return Sequence::create(CallFunc::create([] {}), DelayTime::create(0.25f),
                                     CallFunc::create([] {}), DelayTime::create(0.25f),
                                     CallFunc::create([] {}));
         },
         30},
        {"sequence of calls only",
         [] { return Sequence::create(CallFunc::create([] {}), CallFunc::create([] {})); }, 1},
        {"spawn 0.5 and 0.2",
         [] {
             // A spawn lasts as long as its longest member: 30 frames from the move, not the 42 of
             // both added.
             return Spawn::create(MoveTo::create(0.5f, {1, 0}), RotateTo::create(0.2f, 30));
         },
         30},
        {"repeat 3 of 0.1+0.1",
         [] {
             // One run is 0.2 s and three runs are 0.6 s, which gives 36 frames.
             return Repeat::create(
                 Sequence::create(ScaleTo::create(0.1f, 2), ScaleTo::create(0.1f, 1)), 3);
         },
         36},
        {"sequence of repeat and delay",
         [] {
             // Four runs of 0.05 s and then 0.3 s make 0.5 s, so the repeat must hand over to the
             // delay without losing a frame.
             return Sequence::create(Repeat::create(DelayTime::create(0.05f), 4),
                                     DelayTime::create(0.3f));
         },
         30},
        {"nested sequences",
         [] {
             // 0.3 s for the inner sequence, 0.3 s for the longer spawn member and 0.4 s for the
             // delay: one second in all.
             return Sequence::create(
                 Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f)),
                 Spawn::create(DelayTime::create(0.3f), DelayTime::create(0.1f)),
                 DelayTime::create(0.4f));
         },
         60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case keeps one case's position or leftover actions from reaching the
        // next count.
        Node* n = addNode();
        FiniteTimeAction* a = c.make();
        n->runAction(a);
        EXPECT_EQ(framesUntilDone(n), c.endFrame);
        n->removeFromParent();
    }
}

// Each step of a chain ends on the frame given by the summed durations: no frame is lost or
// gained where one step hands over to the next.
TEST_F(ActionTimingTest, ChainsDoNotDrift) {
    Node* n = addNode();
    std::vector<int> callFrames;
    // The callbacks read this variable by reference, so the loop below must count with it and not
    // with a counter of its own.
    int frame = 0;
    std::vector<FiniteTimeAction*> steps;
    // Running sums are 0.5, 0.65, 0.95, 1.05, 1.1, 1.45, 1.65 and 1.8 s. Times 60 they give the
    // expected call frames, 30 up to 108.
    const float durations[] = {0.5f, 0.15f, 0.3f, 0.1f, 0.05f, 0.35f, 0.2f, 0.15f};
    for (float d : durations) {
        steps.push_back(MoveBy::create(d, {10, 0}));
        steps.push_back(CallFunc::create([&] { callFrames.push_back(frame); }));
    }
    n->runAction(Sequence::create(steps));
    // Runs 12 frames past the last expected call, so a late or repeated call would turn up in the
    // list.
    for (frame = 1; frame <= 120; ++frame)
        frames(1);
    EXPECT_EQ(callFrames, (std::vector<int>{30, 39, 57, 63, 66, 87, 99, 108}));
    // Eight moves of 10 points each; a step cut short at a handover would leave the sum below 80.
    EXPECT_FLOAT_EQ(n->getPositionX(), 80.f);
}

TEST_F(ActionTimingTest, MoveReachesItsEndExactlyOnItsLastFrame) {
    Node* n = addNode();
    n->runAction(MoveTo::create(0.5f, {90, 30}));
    // One frame before the end the node is at 90 * 29/30 = 87, and the action still counts as
    // running.
    frames(29);
    EXPECT_LT(n->getPositionX(), 90.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(90, 30));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Progress inside a step starts from the time carried over from the step before.
TEST_F(ActionTimingTest, LeftoverTimeGoesToTheNextStep) {
    Node* n = addNode();
    // 0.025 s ends halfway through frame 2; the rest of that frame already moves the second step.
    n->runAction(Sequence::create(DelayTime::create(0.025f), MoveBy::create(0.1f, {100, 0})));
    frames(2);
    // Frame 2 ends at 2/60 s, 0.008333 s into the move: 8.333 of 100 points.
    EXPECT_NEAR(n->getPositionX(), 100.f * (2.f / 60.f - 0.025f) / 0.1f, 1e-3);
}

TEST_F(ActionTimingTest, SpawnMembersEndOnTheirOwnFrames) {
    Node* n = addNode();
    n->runAction(Spawn::create(MoveTo::create(0.5f, {100, 0}), RotateTo::create(0.2f, 40)));
    // The turn lasts 12 frames and the move 30. On frame 12 the rotation is complete while the
    // move has covered 40 of 100 points; the last 18 frames finish it.
    frames(11);
    EXPECT_LT(n->getRotation(), 40.f);
    frames(1);
    EXPECT_FLOAT_EQ(n->getRotation(), 40.f);
    EXPECT_LT(n->getPositionX(), 100.f);
    frames(18);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// "to" values are re-read at each run of a repeat.
TEST_F(ActionTimingTest, RepeatRestartsItsActionEachRun) {
    Node* n = addNode();
    // Each run must add its 10 points to where the node stands by then. With the start kept from
    // the first run, the node would go back to 0 and end at 10 again.
    n->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
    frames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
    frames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 20.f);
    frames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatOfInstantsRunsAllAtOnce) {
    Node* n = addNode();
    int calls = 0;
    // Runs without length use up no time, so all four fit into one step and the repeat is finished
    // on that same frame.
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A forever loop of "call, wait 0.1 s" calls on the first frame and then every 6 frames.
TEST_F(ActionTimingTest, RepeatForeverKeepsAnExactPeriod) {
    // The first call comes on frame 1, but the delay's time counts from the start of that frame,
    // so the second call falls on frame 6 and not 7. A wrap that dropped leftover time would push
    // later calls off the multiples of 6.
    Node* n = addNode();
    std::vector<int> callFrames;
    int frame = 0;
    n->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { callFrames.push_back(frame); }), DelayTime::create(0.1f))));
    for (frame = 1; frame <= 60; ++frame)
        frames(1);
    EXPECT_EQ(callFrames, (std::vector<int>{1, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
}

struct ZeroLengthCase {
    const char* name;
    // The counter comes in by reference and the callbacks keep referring to it, so it has to
    // outlive the running action.
    std::function<ActionInterval*(int& calls)> make;
    // Counts calls, not wraps: one frame may finish a run and start the next, so a run holding one
    // call can still give two.
    int maxCallsPerFrame;
};

// A loop whose runs are shorter than a frame, or of no length at all, wraps at most once per frame.
TEST_F(ActionTimingTest, RepeatForeverOfZeroLengthStepsLoopsAtMostOncePerFrame) {
    const std::vector<ZeroLengthCase> cases = {
        {"single call", [](int& c) { return Sequence::create(CallFunc::create([&c] { ++c; })); },
         1},
        {"two calls and a zero delay",
         [](int& c) {
             return Sequence::create(CallFunc::create([&c] { ++c; }), DelayTime::create(0.f),
                                     CallFunc::create([&c] { ++c; }));
         },
         2},
        {"call and a short delay",
         [](int& c) {
             // Three runs of 0.005 s would fit into one frame of 0.0167 s; the limit of one wrap
             // keeps that at two calls.
             return Sequence::create(CallFunc::create([&c] { ++c; }), DelayTime::create(0.005f));
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        int calls = 0;
        n->runAction(RepeatForever::create(c.make(calls)));
        int total = 0;
        for (int f = 1; f <= 30; ++f) {
            int before = calls;
            frames(1);
            // The lower bound matters as well: the loop must not stall on runs without length.
            EXPECT_GE(calls - before, 1) << "frame " << f;
            EXPECT_LE(calls - before, c.maxCallsPerFrame) << "frame " << f;
            total = calls;
        }
        EXPECT_LE(total, 30 * c.maxCallsPerFrame);
        // This action does not end by itself and its callbacks write to `calls`, so the node must
        // leave the scene before that counter goes out of scope and the next case steps more
        // frames.
        n->removeFromParent();
    }
}

}  // namespace
