// Touch and key dispatch: order, claiming and swallowing, changes during dispatch, paused nodes,
// several fingers, the back key, and the headless host's injection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace sprout;
using sprout::testing::EngineTest;

namespace {

// Runs a scene for each test and collects what the listeners hear in one journal, as strings of
// the form "name:phase". Helpers build named nodes and recording listeners, touches are sent
// straight to the Director's dispatcher, and take() returns the journal for comparison.
class DispatchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        // The scene must be running before touches are sent, because listeners on nodes that are
        // not running are skipped.
        Director::getInstance()->runWithScene(scene);
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The parent's reference keeps the node alive; the returned pointer is borrowed.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z, name);
        return n;
    }

    // A listener that writes "<name>:<phase>" into the journal and claims as told.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim = false,
                                         bool swallow = false) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the listener goes on using them after this
        // function has returned. Tests that need other behaviour replace single callbacks on the
        // result.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            journal.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) {
            journal.push_back(name + ":cancelled");
        };
        return l;
    }
    // The journal name is read from the node at this point, so the node needs its name before it
    // gets a listener.
    EventListenerTouchOneByOne* onNode(Node* node, bool claim = false, bool swallow = false) {
        auto* l = recorder(node->getName(), claim, swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    EventListenerTouchOneByOne* fixed(int priority, bool claim = false, bool swallow = false) {
        // The priority becomes part of the name, so priority -4 is journalled as "f-4:began".
        auto* l = recorder("f" + std::to_string(priority), claim, swallow);
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }
    std::vector<std::string> take() {
        std::vector<std::string> j;
        // Swapping leaves the journal empty, so each comparison covers what happened since the
        // previous take().
        j.swap(journal);
        return j;
    }
    using J = std::vector<std::string>;

    Scene* scene = nullptr;
    std::vector<std::string> journal;
};

// scene
//   a (z 0): a1 (z -1, drawn before a), a2 (z 0)
//   b (z 2): b1 (z 0)
//   c (z 1)
// Drawing order a1 a a2 c b b1; touches go in the reverse.
TEST_F(DispatchTest, OrderFixedNegativeThenTopmostNodeFirstThenFixedPositive) {
    Node* a = child(scene, "a", 0);
    Node* b = child(scene, "b", 2);
    Node* c = child(scene, "c", 1);
    Node* a1 = child(a, "a1", -1);
    Node* a2 = child(a, "a2", 0);
    Node* b1 = child(b, "b1", 0);
    // Registered in a scrambled order on purpose.
    fixed(2);
    onNode(a);
    fixed(-1);
    onNode(b1);
    fixed(-4);
    onNode(a2);
    fixed(-5);
    onNode(c);
    fixed(-3);
    onNode(a1);
    fixed(1);
    onNode(b);
    dispatcher()->touchBegan(0, {10, 10});
    EXPECT_EQ(take(), (J{"f-5:began", "f-4:began", "f-3:began", "f-1:began", "b1:began", "b:began",
                         "c:began", "a2:began", "a:began", "a1:began", "f1:began", "f2:began"}));

    // Re-ordering nodes changes the order from the next touch on.
    c->setLocalZOrder(5);
    a1->setLocalZOrder(1);
    // A new id is used because touch 0 was never ended and still counts as down.
    dispatcher()->touchBegan(1, {10, 10});
    EXPECT_EQ(take(), (J{"f-5:began", "f-4:began", "f-3:began", "f-1:began", "c:began", "b1:began",
                         "b:began", "a1:began", "a2:began", "a:began", "f1:began", "f2:began"}));
}

TEST_F(DispatchTest, EqualPrioritiesAndListenersOfOneNodeGoInRegistrationOrder) {
    Node* n = child(scene, "n");
    // Listeners on one node are heard in registration order. The reversal that puts topmost nodes
    // first applies between nodes, not between the listeners of a single node.
    auto* first = recorder("n1");
    auto* second = recorder("n2");
    dispatcher()->addEventListenerWithSceneGraphPriority(first, n);
    dispatcher()->addEventListenerWithSceneGraphPriority(second, n);
    auto* x = recorder("x");
    auto* y = recorder("y");
    dispatcher()->addEventListenerWithFixedPriority(x, -2);
    dispatcher()->addEventListenerWithFixedPriority(y, -2);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), (J{"x:began", "y:began", "n1:began", "n2:began"}));
}

// A sibling added later at the same z draws later, so it is touched first.
TEST_F(DispatchTest, LaterSiblingOfEqualZIsOnTop) {
    Node* p = child(scene, "p");
    Node* q = child(scene, "q");
    // A z of -3 ranks qq among the children of q alone. It is drawn before q but after all of p,
    // so the touch order is q, qq, p.
    Node* qq = child(q, "qq", -3);
    onNode(p);
    onNode(q);
    onNode(qq);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), (J{"q:began", "qq:began", "p:began"}));
}

TEST_F(DispatchTest, SwallowedClaimStopsTheTouchNonSwallowingClaimsShareIt) {
    Node* top = child(scene, "top", 2);
    Node* mid = child(scene, "mid", 1);
    Node* low = child(scene, "low", 0);
    // Claims without swallowing, so it goes on receiving this touch while the nodes after it still
    // hear the began.
    fixed(-1, /*claim*/ true, /*swallow*/ false);
    onNode(top, false, true);  // swallows, but does not claim: the touch goes on
    onNode(mid, true, true);   // claims and swallows
    onNode(low, true, false);
    fixed(3, true);
    dispatcher()->touchBegan(0, {5, 5});
    // mid ends the round for low and f3. The two claimers, f-1 and mid, then share the moves and
    // the end.
    EXPECT_EQ(take(), (J{"f-1:began", "top:began", "mid:began"}));
    dispatcher()->touchMoved(0, {6, 6});
    dispatcher()->touchEnded(0, {6, 6});
    EXPECT_EQ(take(), (J{"f-1:moved", "mid:moved", "f-1:ended", "mid:ended"}));
}

TEST_F(DispatchTest, UnclaimedTouchReachesEveryoneAndThenNobody) {
    Node* n = child(scene, "n");
    onNode(n);
    fixed(-3);
    dispatcher()->touchBegan(0, {});
    dispatcher()->touchMoved(0, {1, 1});
    dispatcher()->touchEnded(0, {1, 1});
    EXPECT_EQ(take(), (J{"f-3:began", "n:began"}));
    // A touch that nobody claimed still has to be forgotten when it ends.
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

// A claimer keeps its touch wherever the finger goes; the touch carries its history.
TEST_F(DispatchTest, ClaimerKeepsItsTouchWhenMoved) {
    Node* left = child(scene, "left", 1);
    Node* right = child(scene, "right", 0);
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&](Touch* t, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), left);
        // Claims by position: the first touch at x 50 is below 100, while the later moves to 300
        // and 400 are not tested again.
        return t->getLocation().x < 100;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
    };
    l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, left);
    onNode(right, true, true);

    dispatcher()->touchBegan(3, {50, 50});
    dispatcher()->touchMoved(3, {300, 50});  // far over "right"
    dispatcher()->touchMoved(3, {400, 60});
    dispatcher()->touchEnded(3, {410, 70});
    EXPECT_EQ(take(), J{});  // "right" never heard of it
    // Each move adds three points: the current, previous and start locations. The second move
    // gives (400, 60), (300, 50) and (50, 50), so previous advances while start stays fixed. The
    // end adds just its own location.
    EXPECT_EQ(seen, (std::vector<Vec2>{
                        {300, 50}, {50, 50}, {50, 50}, {400, 60}, {300, 50}, {50, 50}, {410, 70}}));
}

TEST_F(DispatchTest, CancelledIsRoutedLikeEnded) {
    Node* n = child(scene, "n");
    Node* m = child(scene, "m", -1);
    onNode(n, true, true);
    onNode(m, true, true);
    dispatcher()->touchBegan(0, {});
    dispatcher()->touchCancelled(0, {});
    // n claimed and swallowed the touch, so m hears neither the began nor the cancel.
    EXPECT_EQ(take(), (J{"n:began", "n:cancelled"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(DispatchTest, TwoFingersClaimedByTwoListeners) {
    Node* left = child(scene, "left");
    Node* right = child(scene, "right");
    // Builds a listener that claims one half of the screen and adds the touch id to its journal
    // entries. The node name and the wanted side are captured by value because the callbacks run
    // after this helper has returned.
    auto side = [this](Node* node, bool wantsLeft) {
        auto* l = recorder(node->getName());
        l->setSwallowTouches(true);
        std::string name = node->getName();
        l->onTouchBegan = [this, name, wantsLeft](Touch* t, Event*) {
            journal.push_back(name + ":began" + std::to_string(t->getId()));
            // True when the half that was touched is the wanted one. For right, x 100 gives true
            // == false, so it declines, while x 900 gives false == false and it claims.
            return (t->getLocation().x < 500) == wantsLeft;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            journal.push_back(name + ":moved" + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            journal.push_back(name + ":ended" + std::to_string(t->getId()));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    side(left, true);
    side(right, false);
    // right was added later and is on top, so it hears finger 1 first and declines it. It then
    // claims and swallows finger 2, and left never hears of that one.
    const EventDispatcher::TouchPoint down[] = {{1, {100, 100}}, {2, {900, 100}}};
    dispatcher()->touchesBegan(down);
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 2u);
    // The points are listed in the opposite order on purpose: the journal shows that a batch is
    // handled in array order and that each finger goes to its own claimer.
    const EventDispatcher::TouchPoint move[] = {{2, {800, 100}}, {1, {200, 100}}};
    dispatcher()->touchesMoved(move);
    dispatcher()->touchEnded(1, {200, 100});
    dispatcher()->touchMoved(2, {700, 100});
    dispatcher()->touchEnded(2, {700, 100});
    EXPECT_EQ(take(), (J{"right:began1", "left:began1", "right:began2", "right:moved2",
                         "left:moved1", "left:ended1", "right:moved2", "right:ended2"}));
}

TEST_F(DispatchTest, PausedOrNotRunningNodesGetNoTouches) {
    Node* n = child(scene, "n");
    onNode(n, true, true);
    n->pause();
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), J{});
    n->resume();
    dispatcher()->touchBegan(1, {});
    dispatcher()->touchEnded(1, {});
    EXPECT_EQ(take(), (J{"n:began", "n:ended"}));

    // Taken out without clean-up: the listener stays but the node is not running.
    RefPtr<Node> keep(n);
    n->removeFromParentAndCleanup(false);
    dispatcher()->touchBegan(2, {});
    EXPECT_EQ(take(), J{});
    // Adding the node back makes it run again, and the listener registered before the removal
    // works without a new registration.
    scene->addChild(n);
    dispatcher()->touchBegan(3, {});
    EXPECT_EQ(take(), J{"n:began"});
}

TEST_F(DispatchTest, PausingADispatcherTargetOnly) {
    Node* n = child(scene, "n");
    onNode(n);
    // The pause is set on the scene but silences the listener on its child, as the flag makes it
    // cover the whole subtree. The nodes themselves are not paused.
    dispatcher()->pauseEventListenersForTarget(scene, true);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), J{});
    dispatcher()->resumeEventListenersForTarget(scene, true);
    dispatcher()->touchBegan(1, {});
    EXPECT_EQ(take(), J{"n:began"});
}

TEST_F(DispatchTest, CleanupAndDestructionRemoveANodesListeners) {
    Node* n = child(scene, "n");
    Node* inner = child(n, "inner");
    onNode(n);
    onNode(inner);
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [](KeyCode, Event*) {};
    dispatcher()->addEventListenerWithSceneGraphPriority(k, inner);
    // Two touch listeners and one keyboard listener. Removing n must also reach the two that
    // belong to inner, one level further down.
    EXPECT_EQ(dispatcher()->getListenerCount(), 3u);
    n->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);

    // This node never enters a scene, so no removal cleans it up and its destruction alone has to
    // drop the listener.
    Node* m = Node::create();
    RefPtr<Node> keep(m);
    onNode(m);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    keep.reset();
    // Resetting the pointer leaves the pool's reference; draining releases that one and destroys
    // the node.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(DispatchTest, RemovedDuringDispatchIsNotCalledAddedWaitsForTheNextTouch) {
    auto* victim = fixed(-4);
    // Captured by reference because the callback assigns it. The null check makes the listener
    // register once, although killer runs for both touches.
    EventListenerTouchOneByOne* late = nullptr;
    auto* killer = recorder("killer");
    killer->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("killer:began");
        dispatcher()->removeEventListener(victim);
        if (!late) {
            late = recorder("late");
            // Priority -10 places late ahead of the listener now running. Adding it must not shift
            // the round in progress, which would call killer a second time.
            dispatcher()->addEventListenerWithFixedPriority(late, -10);
        }
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(killer, -5);
    fixed(-3);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), (J{"killer:began", "f-3:began"}));
    dispatcher()->touchBegan(1, {});
    EXPECT_EQ(take(), (J{"late:began", "killer:began", "f-3:began"}));
}

TEST_F(DispatchTest, NodeRemovedDuringDispatchIsSkipped) {
    // The higher z puts top first, so below is removed before its turn comes.
    Node* top = child(scene, "top", 1);
    Node* below = child(scene, "below", 0);
    auto* l = recorder("top");
    l->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("top:began");
        below->removeFromParent();  // cleanup: its listener goes, the node is freed
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    onNode(below);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), J{"top:began"});
}

TEST_F(DispatchTest, ClaimerRemovedWhileHoldingItsTouchGetsNothingMore) {
    Node* n = child(scene, "n");
    auto* l = onNode(n, true, true);
    auto* f = fixed(-1, true);
    dispatcher()->touchBegan(0, {});
    dispatcher()->touchMoved(0, {1, 0});
    dispatcher()->removeEventListener(l);
    // The touch stays active for the other claimer: after l is removed, f-1 still gets this move
    // and the end.
    dispatcher()->touchMoved(0, {2, 0});
    n->removeFromParent();
    dispatcher()->touchEnded(0, {2, 0});
    EXPECT_EQ(take(),
              (J{"f-1:began", "n:began", "f-1:moved", "n:moved", "f-1:moved", "f-1:ended"}));
    dispatcher()->removeEventListener(f);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

// A claimer whose node is destroyed mid-touch (its listener freed with it) is simply skipped.
TEST_F(DispatchTest, ClaimerDestroyedMidTouch) {
    Node* n = child(scene, "n");
    Node* other = child(scene, "other", -1);
    // Claims without swallowing, so that the node underneath can claim the same touch and show
    // that it carries on alone.
    onNode(n, true, false);
    onNode(other, true, false);
    dispatcher()->touchBegan(0, {});
    n->removeFromParent();
    // Without the drain the pool would still hold n, and the test would cover a removed node
    // instead of a destroyed one.
    AutoreleasePool::getInstance().drain();
    dispatcher()->touchMoved(0, {3, 3});
    dispatcher()->touchEnded(0, {3, 3});
    EXPECT_EQ(take(), (J{"n:began", "other:began", "other:moved", "other:ended"}));
}

TEST_F(DispatchTest, ListenerRemovingItselfInBeganStillSwallowsButHoldsNothing) {
    Node* top = child(scene, "top", 1);
    Node* low = child(scene, "low");
    auto* l = recorder("top", true, true);
    l->onTouchBegan = [&, l](Touch*, Event*) {
        journal.push_back("top:began");
        dispatcher()->removeEventListener(l);
        // The claim is returned after the listener has been removed. The swallow still counts, so
        // low hears nothing, but the touch has no holder left and its end reaches nobody.
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    onNode(low, true);
    dispatcher()->touchBegan(0, {});
    dispatcher()->touchEnded(0, {});
    EXPECT_EQ(take(), J{"top:began"});
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(DispatchTest, RegisteringTwiceOrWithoutCallbacksIsRefused) {
    Node* n = child(scene, "n");
    auto* l = onNode(n);
    dispatcher()->addEventListenerWithFixedPriority(l, -4);
    EXPECT_TRUE(logged("already registered"));
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithFixedPriority(empty, -4);
    EXPECT_TRUE(logged("no callbacks"));
    // The refused second registration leaves the first one in place, and the listener without
    // callbacks is not counted.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    // A clone is a separate listener that may be registered.
    dispatcher()->addEventListenerWithFixedPriority(l->clone(), -4);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), (J{"n:began", "n:began"}));
}

TEST_F(DispatchTest, KeysBackAndEscapeShareCodeSix) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    EXPECT_EQ(KeyCode::Back, KeyCode::Escape);
    Node* layer = child(scene, "layer");
    std::vector<std::string> heard;
    auto* k = EventListenerKeyboard::create();
    // The layer listens for releases alone, so the press below reaches only the fixed listener.
    k->onKeyReleased = [&](KeyCode code, Event* e) {
        heard.push_back("layer released " + std::to_string(static_cast<int>(code)));
        EXPECT_EQ(e->getCurrentTarget(), layer);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, layer);
    auto* f = EventListenerKeyboard::create();
    f->onKeyPressed = [&](KeyCode code, Event*) {
        heard.push_back("fixed pressed " + std::to_string(static_cast<int>(code)));
    };
    f->onKeyReleased = [&](KeyCode code, Event*) {
        heard.push_back("fixed released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithFixedPriority(f, -1);
    dispatcher()->keyPressed(KeyCode::Escape);
    dispatcher()->keyReleased(KeyCode::Escape);
    // Pausing the node silences its key listener too; the fixed one belongs to no node and still
    // hears the next release.
    layer->pause();
    dispatcher()->keyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"fixed pressed 6", "fixed released 6",
                                               "layer released 6", "fixed released 6"}));
}

TEST_F(DispatchTest, StopPropagationEndsTheRound) {
    auto* first = recorder("first");
    first->onTouchBegan = [&](Touch*, Event* e) {
        journal.push_back("first:began");
        e->stopPropagation();
        // Nothing is claimed or swallowed, so the stop request alone keeps f-1 from being called.
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -2);
    fixed(-1);
    dispatcher()->touchBegan(0, {});
    EXPECT_EQ(take(), J{"first:began"});
}

TEST_F(DispatchTest, HeadlessHostInjectsThroughTheDispatcher) {
    HeadlessHost host(HeadlessHost::Options{});
    Node* n = child(scene, "n");
    std::vector<Vec2> where;
    auto* l = onNode(n, true, true);
    // Replaces the recorder's callback, so ends are noted as positions in the vector and never
    // appear in the journal.
    l->onTouchEnded = [&](Touch* t, Event*) { where.push_back(t->getLocation()); };
    host.touchDown(7, {10, 20});
    host.touchMove(7, {30, 40});
    host.touchUp(7, {50, 60});
    // A tap is a began followed by an end at the same point, which adds one journal entry and the
    // position (1, 2).
    host.tap({1, 2});
    host.touchDown(8, {0, 0});
    host.touchCancel(8, {0, 0});
    EXPECT_EQ(take(), (J{"n:began", "n:moved", "n:began", "n:began", "n:cancelled"}));
    EXPECT_EQ(where, (std::vector<Vec2>{{50, 60}, {1, 2}}));

    int backs = 0;
    auto* k = EventListenerKeyboard::create();
    // Adds 1 when the released key is Back, so the release of A leaves the count alone.
    k->onKeyReleased = [&](KeyCode code, Event*) { backs += code == KeyCode::Back; };
    dispatcher()->addEventListenerWithFixedPriority(k, 1);
    host.pressBack();
    host.keyPress(KeyCode::A);
    host.keyRelease(KeyCode::A);
    EXPECT_EQ(backs, 1);
}

TEST_F(DispatchTest, ResetForgetsListenersAndTouches) {
    fixed(-1, true);
    // The touch is claimed and never ended, so the reset has to clear a finger that is still down
    // as well as the listener.
    dispatcher()->touchBegan(0, {});
    Director::getInstance()->reset();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

}  // namespace
