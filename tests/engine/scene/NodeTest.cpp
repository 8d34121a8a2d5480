/*
 * Exercises the scene-graph node: child order, inherited tint, point conversion, entering and
 * leaving a running scene, and lifetime. Most tests build a small tree and read the result
 * straight back. Those about entering, schedules and lifetime hand a scene to the shared Director,
 * and step it with frames() where timers must fire or the autorelease pool must empty. A raw node
 * pointer is good until a frame ends, and after that only while a parent or a retain holds the
 * node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace sprout;
using sprout::testing::EngineTest;

namespace {

class NodeTest : public EngineTest {};

// Records enter/exit calls in a shared journal.
class JournalNode : public Node {
  public:
    // The node borrows the journal and writes to it on enter and exit, so the vector must outlive
    // the node's time in the scene. The node comes back autoreleased and needs a parent or a
    // retain to survive the frame.
    static JournalNode* create(std::string n, std::vector<std::string>* journal) {
        auto* node = new JournalNode();
        node->setName(std::move(n));
        node->journal_ = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // Written before the base call, which passes the event on to the children, so a parent's
        // entry stands before those of its subtree.
        journal_->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        journal_->push_back("exit " + getName());
        Node::onExit();
    }

  private:
    std::vector<std::string>* journal_ = nullptr;
};

std::string childNames(const Node* n) {
    std::string s;
    for (const Node* c : n->getChildren())
        s += c->getName();
    return s;
}

void expectNear(const Vec2& a, const Vec2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    struct Case {
        std::vector<std::pair<std::string, int>> adds;  // name, z
        std::string expected;
    };
    // Lower z comes first and equal z keeps the order of adding. In the third row b and d share
    // -1, a and c share 0, which gives b, d, a, c.
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
        {{{"a", 1}, {"b", 0}, {"c", -1}}, "cba"},
        {{{"a", 0}, {"b", -1}, {"c", 0}, {"d", -1}}, "bdac"},
        {{{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}}, "bdac"},
    };
    for (const auto& tc : cases) {
        Node* parent = Node::create();
        for (auto& [name, z] : tc.adds)
            parent->addChild(Node::create(), z, name);
        EXPECT_EQ(childNames(parent), tc.expected);
    }
}

TEST_F(NodeTest, ChangingZOrderResortsAndCountsAsNewestArrival) {
    Node* parent = Node::create();
    for (const char* n : {"a", "b", "c"})
        parent->addChild(Node::create(), 0, n);
    // The value is already 0, yet the call still moves a behind b and c: setting a z order counts
    // as a new arrival even when the number stays the same.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(childNames(parent), "bca");
    parent->getChildByName("c")->setLocalZOrder(-5);
    EXPECT_EQ(childNames(parent), "cba");
    parent->getChildByName("c")->setLocalZOrder(5);
    EXPECT_EQ(childNames(parent), "bac");
}

TEST_F(NodeTest, LookupByNameAndTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, "a");
    parent->addChild(b, 0, 7);
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, CascadeOpacityAndColor) {
    struct Case {
        bool cascadeOpacity;
        bool cascadeColor;
        uint8_t parentOpacity;
        uint8_t childOpacity;
        uint8_t expectedOpacity;
        Color3B parentColor;
        Color3B expectedColor;
    };
    // The flags sit on the parent and decide what reaches its child. With opacity on, 128 and 128
    // give 128 * 128 / 255 = 64; with it off, even a parent at 0 leaves the child at 200. The
    // child's own colour is never set and stays white, so a cascading colour arrives unchanged.
    const Case cases[] = {
        {false, false, 128, 255, 255, {128, 128, 128}, {255, 255, 255}},
        {true, false, 128, 255, 128, {128, 128, 128}, {255, 255, 255}},
        {true, true, 128, 128, 64, {128, 64, 0}, {128, 64, 0}},
        {false, true, 0, 200, 200, {255, 0, 255}, {255, 0, 255}},
    };
    for (const auto& tc : cases) {
        Node* grand = Node::create();
        Node* parent = Node::create();
        Node* child = Node::create();
        grand->addChild(parent);
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(tc.cascadeOpacity);
        parent->setCascadeColorEnabled(tc.cascadeColor);
        parent->setOpacity(tc.parentOpacity);
        parent->setColor(tc.parentColor);
        child->setOpacity(tc.childOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), tc.expectedOpacity);
        EXPECT_EQ(child->getDisplayedColor(), tc.expectedColor);
    }
    // Through two cascading levels.
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setCascadeOpacityEnabled(true);
    b->setCascadeOpacityEnabled(true);
    a->setOpacity(128);
    b->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, ConversionsThroughRotatedAndScaledParents) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setRotation(90);  // clockwise: local +x points down in the world
    parent->setScale(2.f);
    child->setPosition(10, 0);
    // The child's (10, 0) is scaled to (20, 0), turned to (0, -20) and moved by the parent's (100,
    // 50), giving (100, 30). The next line undoes the same steps.
    expectNear(child->convertToWorldSpace({0, 0}), {100, 30});
    expectNear(parent->convertToNodeSpace({100, 30}), {10, 0});

    // Non-uniform scale under rotation, with an anchor.
    Node* n = Node::create();
    root->addChild(n);
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setScale(2.f, 0.5f);
    expectNear(n->convertToWorldSpace({20, 10}), {200, 200});  // anchor maps to position
    // The point lies 20 to the right of the anchor at (20, 10); the x scale of 2 makes that 40, so
    // x becomes 240.
    expectNear(n->convertToWorldSpace({40, 10}), {240, 200});
    expectNear(n->convertToWorldSpaceAR({0, 0}), {200, 200});
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, -7}, Vec2{300, 400}})
        expectNear(n->convertToWorldSpace(n->convertToNodeSpace(p)), p);
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, -7}})
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
}

TEST_F(NodeTest, BoundingBoxOfRotatedAnchoredNodes) {
    struct Case {
        Size size;
        Vec2 anchor;
        Vec2 position;
        float rotation;
        Vec2 scale;
        Rect expected;
    };
    // The box is the upright rectangle around the transformed corners. A mirrored scale still
    // yields a positive width, from -100 to 0. In the last row the scale applies before the turn:
    // 200 by 50, turned clockwise about the origin, covers x 0 to 50 and y -200 to 0.
    const Case cases[] = {
        {{100, 50}, {0, 0}, {10, 20}, 0, {1, 1}, {10, 20, 100, 50}},
        {{100, 50}, {0.5f, 0.5f}, {0, 0}, 0, {1, 1}, {-50, -25, 100, 50}},
        {{100, 50}, {0.5f, 0.5f}, {0, 0}, 90, {1, 1}, {-25, -50, 50, 100}},
        {{100, 100}, {0.5f, 0.5f}, {0, 0}, 45, {1, 1}, {-70.7107f, -70.7107f, 141.421f, 141.421f}},
        {{100, 50}, {0, 0}, {0, 0}, 0, {-1, 1}, {-100, 0, 100, 50}},
        {{100, 50}, {0, 0}, {0, 0}, 90, {2, 1}, {0, -200, 50, 200}},
    };
    for (const auto& tc : cases) {
        Node* n = Node::create();
        n->setContentSize(tc.size);
        n->setAnchorPoint(tc.anchor);
        n->setPosition(tc.position);
        n->setRotation(tc.rotation);
        n->setScale(tc.scale.x, tc.scale.y);
        Rect r = n->getBoundingBox();
        EXPECT_NEAR(r.origin.x, tc.expected.origin.x, 1e-2f);
        EXPECT_NEAR(r.origin.y, tc.expected.origin.y, 1e-2f);
        EXPECT_NEAR(r.size.width, tc.expected.size.width, 1e-2f);
        EXPECT_NEAR(r.size.height, tc.expected.size.height, 1e-2f);
    }
}

TEST_F(NodeTest, EnterAndExitFollowDrawingOrder) {
    std::vector<std::string> journal;
    Scene* scene = Scene::create();
    auto* a = JournalNode::create("a", &journal);
    auto* b = JournalNode::create("b", &journal);
    auto* c = JournalNode::create("c", &journal);
    auto* d = JournalNode::create("d", &journal);
    scene->addChild(a);
    a->addChild(c, 1);
    a->addChild(b, -1);
    b->addChild(d);
    Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "enter b", "enter d", "enter c"}));
    EXPECT_TRUE(d->isRunning());

    journal.clear();
    auto* e = JournalNode::create("e", &journal);
    a->addChild(e);  // joins a running parent: enters at once
    EXPECT_EQ(journal, (std::vector<std::string>{"enter e"}));

    journal.clear();
    // e has z 0, so it exits between b at -1 and c at 1. No frame has ended since the nodes were
    // made, so the autorelease pool still holds them and d can be read after the removal.
    a->removeFromParent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"exit a", "exit b", "exit d", "exit e", "exit c"}));
    EXPECT_FALSE(d->isRunning());
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheEndOfTheFrame) {
    long before = Node::aliveCount();
    Node* loose = Node::create();
    Node* kept = Node::create();
    kept->retain();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* child = Node::create();
    scene->addChild(child);
    // The four are loose, kept, the scene and child. The single reference on loose is the one the
    // pool drops when the frame ends.
    EXPECT_EQ(Node::aliveCount(), before + 4);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    frames(1);
    // The loose node is gone; the retained one, the scene and its child survive.
    EXPECT_EQ(Node::aliveCount(), before + 3);
    // kept had two references, from its creation and from the retain; the pool has dropped one.
    // child is now held by the scene alone.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    frames(3);
    EXPECT_EQ(Node::aliveCount(), before + 3);
    kept->release();
    Director::getInstance()->reset();
    EXPECT_EQ(Node::aliveCount(), before);
}

TEST_F(NodeTest, BadUseIsLoggedAndHarmless) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    parent->addChild(nullptr);
    EXPECT_TRUE(logged("null child"));
    parent->addChild(child);
    other->addChild(child);  // already has a parent
    EXPECT_TRUE(logged("already has a parent"));
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    other->removeChild(child);  // not its child
    EXPECT_TRUE(logged("is not a child"));
    EXPECT_EQ(child->getParent(), parent);
    // parent is already above child, so accepting it would make a walk down the tree endless.
    // Adding a node to itself is the shortest such loop.
    child->addChild(parent);  // a cycle
    EXPECT_EQ(child->getChildrenCount(), 0u);
    parent->addChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, RemovingNodesFromCallbacksIsSafe) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int calls = 0;
    // A schedule that removes its own node and a sibling.
    a->schedule(
        [&](float) {
            ++calls;
            // The scheduler is still inside a's callback when a leaves the scene. The removal also
            // ends the timer, so three frames give one call.
            b->removeFromParent();
            a->removeFromParent();
        },
        0.f, "kill");
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // A node released while scheduled never calls back.
    Node* doomed = Node::create();
    int doomedCalls = 0;
    scene->addChild(doomed);
    doomed->schedule([&](float) { ++doomedCalls; }, 0.f, "tick");
    frames(1);
    EXPECT_EQ(doomedCalls, 1);
    scene->removeChild(doomed, false);  // no clean-up: the schedule outlives the parent link
    frames(2);                          // the node is freed at the end of this frame
    EXPECT_EQ(doomedCalls, 1);          // removed from a running scene: it exited, so paused
    // The total covers the whole shared scheduler, so the "kill" timer from the first half must be
    // gone too.
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(NodeTest, RemovalDuringExitCallbacks) {
    // Takes another node out of the tree during its own exit, so the parent's child list changes
    // under the walk that delivers the exits. victim is borrowed and must still be alive at that
    // moment.
    struct Remover : Node {
        Node* victim = nullptr;
        void onExit() override {
            if (victim) victim->removeFromParent();
            Node::onExit();
        }
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* holder = Node::create();
    scene->addChild(holder);
    auto* r = new Remover();
    r->autorelease();
    Node* sibling = Node::create();
    holder->addChild(r);
    holder->addChild(sibling);
    r->victim = sibling;
    // r was added first and exits first, taking sibling out, so holder is left with r alone.
    holder->removeFromParent();
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_FALSE(r->isRunning());
    // Ending the frame makes the pool drop its references, so the test also runs through the
    // destruction of the removed nodes.
    frames(1);
}
