// Running, stopping, tags, pausing, and the safety of actions whose node goes away.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace sprout;
using sprout::testing::ActionTest;

namespace {

// Counts live instances and records what it was told.
class Probe : public ActionInterval {
  public:
    static int alive;
    static Probe* create(float seconds) {
        auto* p = new Probe(seconds);
        p->autorelease();
        return p;
    }
    ~Probe() override { --alive; }
    Probe* clone() const override { return create(duration_); }
    void update(float progress) override {
        last = progress;
        ++updates;
    }
    float last = -1;
    int updates = 0;

  private:
    explicit Probe(float seconds) : ActionInterval(seconds) { ++alive; }
};
int Probe::alive = 0;

class ActionManagerTest : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        Probe::alive = 0;
    }
    void TearDown() override {
        ActionTest::TearDown();
        EXPECT_EQ(Probe::alive, 0) << "an action leaked";
    }
};

TEST_F(ActionManagerTest, FinishedActionsAreReleased) {
    Node* n = addNode();
    n->runAction(Probe::create(0.1f));
    frames(6);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(ActionManagerTest, StoppingLeavesTheNodeWhereItIs) {
    Node* n = addNode();
    auto* move = n->runAction(MoveTo::create(1.f, {600, 0}));
    frames(30);
    n->stopAction(move);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 300.f, 1e-2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A wobble running forever, stopped mid-way, keeps the rotation it had.
TEST_F(ActionManagerTest, StopAllActionsStopsARunningRepeatForever) {
    Node* n = addNode();
    n->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.5f, -20), RotateTo::create(0.5f, 20))));
    frames(40);
    float r = n->getRotation();
    EXPECT_GT(r, -20.f);
    EXPECT_LT(r, 20.f);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_FLOAT_EQ(n->getRotation(), r);
}

TEST_F(ActionManagerTest, Tags) {
    Node* n = addNode();
    Node* other = addNode();
    auto tagged = [](Action* a, int tag) {
        a->setTag(tag);
        return a;
    };
    Action* a = n->runAction(tagged(Probe::create(1.f), 1101));
    Action* b = n->runAction(tagged(Probe::create(1.f), 1200));
    Action* c = n->runAction(tagged(Probe::create(1.f), 1200));
    other->runAction(tagged(Probe::create(1.f), 1200));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(n->getActionByTag(1101), a);
    EXPECT_EQ(n->getActionByTag(1200), b);
    EXPECT_EQ(n->getActionByTag(7), nullptr);

    n->stopActionByTag(1200);
    EXPECT_EQ(n->getActionByTag(1200), c);
    n->runAction(tagged(Probe::create(1.f), 1200));
    n->stopAllActionsByTag(1200);
    EXPECT_EQ(n->getActionByTag(1200), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, RunningTheSameActionTwiceIsRefused) {
    Node* n = addNode();
    Node* m = addNode();
    auto* move = MoveBy::create(0.5f, {10, 0});
    n->runAction(move);
    m->runAction(move);
    EXPECT_TRUE(logged("already running"));
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), n);
}

TEST_F(ActionManagerTest, ActionsWaitUntilTheNodeEntersAndPauseWithIt) {
    Node* n = Node::create();
    RefPtr<Node> keep(n);  // not in the scene yet: the frame's pool would free it
    n->runAction(MoveBy::create(0.5f, {60, 0}));
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);
    scene->addChild(n);
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 20.f, 1e-3);
    n->pause();
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 20.f, 1e-3);
    n->resume();
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 40.f, 1e-3);
    // Leaving without clean-up pauses; coming back continues.
    n->removeFromParentAndCleanup(false);
    frames(10);
    scene->addChild(n);
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60.f);
}

TEST_F(ActionManagerTest, RemoveSelfMidSequenceIsSafe) {
    Node* parent = addNode();
    Node* n = Node::create();
    parent->addChild(n);
    int after = 0;
    n->runAction(Sequence::create(MoveBy::create(0.1f, {5, 0}), RemoveSelf::create(),
                                  CallFunc::create([&] { ++after; }),
                                  MoveBy::create(0.1f, {5, 0})));
    frames(20);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);  // clean-up stopped the rest of the sequence
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, NodeDestroyedWhileItsActionsRunDropsThem) {
    long before = Node::aliveCount();
    Node* n = addNode();
    n->retain();
    n->runAction(RepeatForever::create(Probe::create(0.2f)));
    n->runAction(Probe::create(1.f));
    frames(3);
    n->removeFromParentAndCleanup(false);  // no clean-up: the actions stay, paused
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    n->release();  // destroyed now
    EXPECT_EQ(Node::aliveCount(), before);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    frames(3);
}

TEST_F(ActionManagerTest, CleanupDropsActions) {
    Node* n = addNode();
    n->runAction(Probe::create(1.f));
    n->runAction(RepeatForever::create(Probe::create(1.f)));
    n->retain();
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

// A callback that stops its own action, runs it again and stops it again, all within the
// action's step: each run's reference is given back once (nothing leaks, nothing is freed early).
TEST_F(ActionManagerTest, ActionRestartedAndStoppedWithinItsOwnStep) {
    Node* n = addNode();
    Sequence* seq = nullptr;
    int calls = 0;
    seq = Sequence::create(CallFunc::create([&] {
                               ++calls;
                               n->stopAction(seq);
                               n->runAction(seq);
                               n->stopAction(seq);
                           }),
                           Probe::create(0.1f));
    n->runAction(seq);
    AutoreleasePool::getInstance().drain();
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Probe::alive, 0) << "the sequence was not released";
}

// A callback that stops its own sequence: nothing after it runs, nothing is freed too early.
TEST_F(ActionManagerTest, CallbackStoppingItsOwnSequence) {
    Node* n = addNode();
    n->runAction(Sequence::create(CallFunc::create([n] { n->stopAllActions(); }),
                                  MoveBy::create(0.1f, {100, 0})));
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The idle-wait pattern: a callback stops the node's actions and starts new ones; the new ones
// first move on the next frame.
TEST_F(ActionManagerTest, CallbackRestartingTheNodesActions) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([n] {
                                      n->stopAllActions();
                                      n->runAction(MoveBy::create(0.1f, {60, 0}));
                                  })));
    frames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3);
    frames(5);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60.f);
}

// A callback on one node that removes another node with running actions.
TEST_F(ActionManagerTest, CallbackRemovingAnotherNode) {
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(RepeatForever::create(Probe::create(0.1f)));
    a->runAction(CallFunc::create([b] { b->removeFromParent(); }));
    frames(3);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, ResetClearsEverything) {
    Node* loose = Node::create();
    loose->retain();
    loose->runAction(Probe::create(1.f));
    addNode()->runAction(Probe::create(1.f));
    Director::getInstance()->reset();
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    loose->release();
}

// The first step of an interval action already carries the first frame's time.
TEST_F(ActionManagerTest, FirstStepCountsTheFirstFrame) {
    Node* n = addNode();
    RefPtr<Probe> p(Probe::create(0.5f));  // outlives its run
    n->runAction(p.get());
    frames(1);
    EXPECT_NEAR(p->last, 1.f / 30.f, 1e-6);
    frames(29);
    EXPECT_EQ(p->last, 1.f);
    EXPECT_EQ(p->updates, 30);
}

}  // namespace
