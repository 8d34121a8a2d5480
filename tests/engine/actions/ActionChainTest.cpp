// Sequences and forever loops run their steps from one flat chain: the plain actions inside them
// (with their eases) must set the node as they do when run alone, nested sequences must time as
// if written flat, and a chain stopped, removed or run again mid-step must start over cleanly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseQuadIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace sprout;
using sprout::testing::ActionTest;

namespace {

class ActionChainTest : public ActionTest {
  protected:
    // A node away from the defaults, so every "to" and "by" action has somewhere to go.
    Node* addPlacedNode() {
        Node* n = addNode();
        n->setPosition(12, -7);
        n->setScale(0.8f, 1.3f);
        n->setRotation(170.f);
        n->setOpacity(40);
        return n;
    }
    static void expectAt(const Node* n, Vec2 p) {
        EXPECT_NEAR(n->getPositionX(), p.x, 1e-3);
        EXPECT_NEAR(n->getPositionY(), p.y, 1e-3);
    }
    static void expectSameState(const Node* a, const Node* b, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_NEAR(a->getPositionX(), b->getPositionX(), 1e-3);
        EXPECT_NEAR(a->getPositionY(), b->getPositionY(), 1e-3);
        EXPECT_NEAR(a->getScaleX(), b->getScaleX(), 1e-5);
        EXPECT_NEAR(a->getScaleY(), b->getScaleY(), 1e-5);
        EXPECT_NEAR(a->getRotation(), b->getRotation(), 1e-3);
        EXPECT_NEAR(a->getOpacity(), b->getOpacity(), 1);
    }
};

struct PlainCase {
    const char* name;
    std::function<ActionInterval*()> make;
};

// Each plain action, bare and eased, set by a sequence and by a forever loop exactly as when it
// runs alone: the same values on every frame, the same end values.
TEST_F(ActionChainTest, PlainActionsInAChainSetTheNodeAsWhenRunAlone) {
    const std::vector<PlainCase> cases = {
        {"move to",
         [] {
             return MoveTo::create(0.3f, {90, 40});
         }},
        {"move by",
         [] {
             return MoveBy::create(0.25f, {-30, 55});
         }},
        {"scale to", [] { return ScaleTo::create(0.2f, 2.f, 0.5f); }},
        {"scale by", [] { return ScaleBy::create(0.35f, 1.5f, 3.f); }},
        {"rotate to", [] { return RotateTo::create(0.3f, -150.f); }},
        {"rotate by", [] { return RotateBy::create(0.3f, 400.f); }},
        {"fade to", [] { return FadeTo::create(0.2f, 200); }},
        {"fade in", [] { return FadeIn::create(0.15f); }},
        {"fade out", [] { return FadeOut::create(0.15f); }},
        {"back out move",
         [] {
             return EaseBackOut::create(MoveTo::create(0.4f, {100, 0}));
         }},
        {"two eases",
         [] { return EaseQuadIn::create(EaseSineOut::create(ScaleTo::create(0.3f, 2.f))); }},
        {"four eases (past the chain's own)",
         [] {
             return EaseSineOut::create(EaseQuadIn::create(
                 EaseSineInOut::create(EaseBackOut::create(RotateBy::create(0.3f, 90.f)))));
         }},
    };
    for (const auto& c : cases) {
        Node* alone = addPlacedNode();
        Node* inSequence = addPlacedNode();
        Node* inLoop = addPlacedNode();
        alone->runAction(c.make());
        inSequence->runAction(Sequence::create(c.make(), DelayTime::create(0.2f)));
        inLoop->runAction(
            RepeatForever::create(Sequence::create(c.make(), DelayTime::create(1.f))));
        for (int f = 1; f <= 40; ++f) {
            frames(1);
            expectSameState(alone, inSequence,
                            std::string(c.name) + " in a sequence, frame " + std::to_string(f));
            expectSameState(alone, inLoop,
                            std::string(c.name) + " in a loop, frame " + std::to_string(f));
        }
        alone->removeFromParent();
        inSequence->removeFromParent();
        inLoop->removeFromParent();
    }
}

// A nested sequence runs as its steps written in place: the same values on every frame, its
// calls on the same frames. The same action twice in one chain runs twice.
TEST_F(ActionChainTest, NestedSequencesRunAsIfWrittenFlat) {
    std::vector<int> nestedCalls, flatCalls;
    int frame = 0;
    auto chain = [&](std::vector<int>& calls, bool nested) -> FiniteTimeAction* {
        MoveBy* twice = MoveBy::create(0.1f, {10, 0});
        auto* call = CallFunc::create([&calls, &frame] { calls.push_back(frame); });
        if (nested)
            return Sequence::create(
                MoveTo::create(0.15f, {50, 50}),
                Sequence::create(twice, Sequence::create(call, ScaleTo::create(0.2f, 2.f)), twice),
                RotateBy::create(0.1f, 45.f));
        return Sequence::create(MoveTo::create(0.15f, {50, 50}), twice, call,
                                ScaleTo::create(0.2f, 2.f), twice, RotateBy::create(0.1f, 45.f));
    };
    Node* nested = addNode();
    Node* flat = addNode();
    nested->runAction(chain(nestedCalls, true));
    flat->runAction(chain(flatCalls, false));
    for (frame = 1; frame <= 45; ++frame) {
        frames(1);
        EXPECT_EQ(nested->getPosition(), flat->getPosition()) << "frame " << frame;
        EXPECT_EQ(nested->getScaleX(), flat->getScaleX()) << "frame " << frame;
        EXPECT_EQ(nested->getRotation(), flat->getRotation()) << "frame " << frame;
    }
    EXPECT_EQ(nestedCalls, (std::vector<int>{15}));
    EXPECT_EQ(nestedCalls, flatCalls);
    EXPECT_EQ(nested->getPosition(), Vec2(70, 50));
    EXPECT_FLOAT_EQ(nested->getRotation(), 45.f);
    EXPECT_EQ(nested->getNumberOfRunningActions(), 0u);
}

struct InterruptCase {
    const char* name;
    std::function<void(Node*, Action*)> interrupt;
};

// A chain stopped (or its node removed) in the middle of a nested step leaves the node where it
// was; run again, it starts over from its first step and reads its start values afresh.
TEST_F(ActionChainTest, AChainStoppedMidStepStartsOverWhenRunAgain) {
    const std::vector<InterruptCase> cases = {
        {"stopped", [](Node* n, Action* a) { n->stopAction(a); }},
        {"all stopped", [](Node* n, Action*) { n->stopAllActions(); }},
        {"node removed and added back",
         [this](Node* n, Action*) {
             n->retain();
             n->removeFromParent();
             scene->addChild(n);
             n->release();
         }},
    };
    for (const auto& c : cases) {
        for (bool loop : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (loop ? " (loop)" : " (sequence)"));
            Node* n = addNode();
            int calls = 0;
            ActionInterval* seq =
                Sequence::create(MoveBy::create(0.1f, {60, 0}),
                                 Sequence::create(MoveBy::create(0.1f, {0, 60}),
                                                  CallFunc::create([&calls] { ++calls; })));
            RefPtr<Action> action(loop ? static_cast<Action*>(RepeatForever::create(seq)) : seq);
            n->runAction(action.get());
            frames(9);  // halfway through the nested move
            expectAt(n, {60, 30});
            const Vec2 left = n->getPosition();
            c.interrupt(n, action.get());
            frames(3);
            EXPECT_EQ(n->getPosition(), left) << "moved after it was stopped";
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
            n->runAction(action.get());
            frames(6);
            expectAt(n, {120, 30});  // started over at the first step
            frames(6);
            expectAt(n, {120, 90});
            EXPECT_EQ(calls, 1);
            n->stopAllActions();
            n->removeFromParent();
        }
    }
}

// A step's callback that stops or restarts the loop it is in: nothing after it runs in that
// frame, a restarted loop starts from its first step on the next frame, nothing leaks.
TEST_F(ActionChainTest, CallbacksStoppingOrRestartingTheirOwnLoop) {
    Node* n = addNode();
    int calls = 0;
    RepeatForever* loop = nullptr;
    loop = RepeatForever::create(Sequence::create(MoveBy::create(0.05f, {10, 0}),
                                                  CallFunc::create([&] {
                                                      if (++calls == 1) {
                                                          n->stopAction(loop);
                                                          n->runAction(loop);
                                                      } else {
                                                          n->stopAction(loop);
                                                      }
                                                  }),
                                                  MoveBy::create(0.05f, {0, 10})));
    RefPtr<RepeatForever> keep(loop);
    n->runAction(loop);
    AutoreleasePool::getInstance().drain();
    frames(3);  // the move ends, the callback restarts the loop: the second move never starts
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(3);  // the first move again, from where the node is; the callback stops the loop
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPosition(), Vec2(20, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    frames(6);
    EXPECT_EQ(n->getPosition(), Vec2(20, 0));
    EXPECT_EQ(loop->getReferenceCount(), 1u) << "the manager kept a reference";
}

// A node whose setter removes it from its parent (which stops its actions and frees it) once it
// has moved far enough.
class LeavingNode : public Node {
  public:
    static LeavingNode* create(int* setCalls) {
        LeavingNode* n = createHelper(new LeavingNode());
        n->setCalls_ = setCalls;
        return n;
    }
    void setPosition(const Vec2& p) override {
        Node::setPosition(p);
        ++*setCalls_;
        if (p.x > 25.f && getParent()) removeFromParent();
    }

  private:
    int* setCalls_ = nullptr;
};

// The usual frame of a loop inside a plain step runs unguarded (only the node's setter is
// called): a setter that frees the node and its loop mid-frame is the last thing touched, and
// the other nodes' loops go on.
TEST_F(ActionChainTest, ASetterFreeingItsNodeMidLoopIsSafe) {
    int setCalls = 0;
    auto* leaving = LeavingNode::create(&setCalls);
    scene->addChild(leaving);
    Node* staying = addNode();
    for (Node* n : {static_cast<Node*>(leaving), staying})
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {60, 0}), RotateBy::create(0.1f, 10.f))));
    AutoreleasePool::getInstance().drain();  // the scene holds the only reference to `leaving`
    frames(30);
    EXPECT_EQ(setCalls, 13) << "the setter ran after the node left";  // 60 * 13 / 30 > 25
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(staying->getPositionX(), 60.f);
}

// A forever loop of a repeat of a sequence (not flattened) and of a flattened sequence agree.
TEST_F(ActionChainTest, LoopOfARepeatMatchesLoopOfTheWrittenOutSequence) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(RepeatForever::create(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {5, 0}), RotateBy::create(0.05f, 10.f)), 2)));
    b->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, {5, 0}), RotateBy::create(0.05f, 10.f),
                         MoveBy::create(0.1f, {5, 0}), RotateBy::create(0.05f, 10.f))));
    for (int f = 1; f <= 100; ++f) {
        frames(1);
        ASSERT_NEAR(a->getPositionX(), b->getPositionX(), 1e-3) << "frame " << f;
        ASSERT_NEAR(a->getRotation(), b->getRotation(), 1e-3) << "frame " << f;
    }
    EXPECT_NEAR(a->getPositionX(), 5.f * 100 / 9, 5.f);  // 100 frames of a 9-frame period
}

}  // namespace
