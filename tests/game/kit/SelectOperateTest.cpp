// Transform handles on placed items: a holder view (claiming every touch, like the fitting
// view beneath) with a container at world (500, 400); items are 100 x 40 sprites placed at the
// container's origin, and the allowed rectangle is (-75, -127) to (75, 127) around it.

#include <cmath>

#include "game/framework/SelectOperateView.h"
#include "tests/game/kit/KitTest.h"

namespace kittest {
namespace {

using sprout::Vec2;

class SelectOperateTest : public KitTest {
  protected:
    void SetUp() override {
        boot();
        holder = CountingView::create();
        mainLayer()->addUINode(holder);
        container = sprout::Node::create();
        container->setName("zhuangshi");
        container->setPosition(500, 400);
        holder->addChild(container);
        h->advanceFrames(1);
    }

    sprout::Sprite* addItem() {
        sprout::Sprite* item = sprout::Sprite::create("kit/item.png");
        container->addChild(item);
        return item;
    }
    void select(sprout::Node* item) {
        manager()->addSelectOperate(item, Vec2(-75, -127), Vec2(75, 127));
        h->advanceFrames(1);
    }
    static SelectOperateManager* manager() { return SelectOperateManager::getInstance(); }
    static SelectOperateView* frameOf(sprout::Node* item) {
        for (sprout::Node* child : item->getChildren())
            if (auto* frame = dynamic_cast<SelectOperateView*>(child)) return frame;
        return nullptr;
    }
    // Press, one move, release, all at world points.
    void gesture(Vec2 from, Vec2 to) {
        h->press(from);
        h->move(to);
        h->release(to);
        h->advanceFrames(1);
    }

    CountingView* holder = nullptr;
    sprout::Node* container = nullptr;
};

TEST_F(SelectOperateTest, SelectingFramesTheItemAndDrawsItAboveItsSiblings) {
    sprout::Sprite* a = addItem();
    sprout::Sprite* b = addItem();
    sprout::Sprite* c = addItem();
    select(b);
    SelectOperateView* frame = frameOf(b);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(manager()->getSelectOperate(), frame);
    EXPECT_EQ(frame->getPosition(), Vec2(50, 20));
    EXPECT_EQ(frame->getContentSize(), sprout::Size(200, 200));  // "selectflag.png"
    EXPECT_FLOAT_EQ(frame->getScale(), (100.f + 10.f) / 200.f);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(c->getLocalZOrder(), 0);
    EXPECT_EQ(container->getChildren().back(), b);

    select(a);
    EXPECT_EQ(frameOf(b), nullptr);
    ASSERT_NE(frameOf(a), nullptr);
    EXPECT_EQ(manager()->getSelectOperate(), frameOf(a));
    EXPECT_EQ(a->getLocalZOrder(), 1);
    EXPECT_EQ(b->getLocalZOrder(), 0);
    EXPECT_EQ(container->getChildren().back(), a);
}

struct EdgeCase {
    Vec2 to;  // in the container
    bool removed;
};

TEST_F(SelectOperateTest, TheEdgeOfTheRectangleAlreadyHidesTheItemAndTheReleaseDeletesIt) {
    const EdgeCase cases[] = {
        {{-75, 0}, true},  {{-74.5f, 0}, false}, {{75, 0}, true},        {{0, 127}, true},
        {{0, -127}, true}, {{0, 126}, false},    {{74, -126.5f}, false}, {{-200, 300}, true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        sprout::Sprite* item = addItem();
        sprout::RefPtr<sprout::Sprite> keep(item);
        select(item);
        h->press(Vec2(500, 400));
        h->move(Vec2(500, 400) + c.to);
        EXPECT_EQ(item->getPosition(), c.to);
        EXPECT_EQ(item->isVisible(), !c.removed);
        h->release(Vec2(500, 400) + c.to);
        h->advanceFrames(1);
        EXPECT_EQ(item->getParent() == nullptr, c.removed);
        // A drag of more than 30 points keeps the selection; a removed item takes it along.
        EXPECT_EQ(manager()->getSelectOperate(), c.removed ? nullptr : frameOf(item));
        if (!c.removed) item->removeFromParent();
    }
    EXPECT_EQ(container->getChildrenCount(), 0u);
}

TEST_F(SelectOperateTest, AnItemDraggedOutStaysHiddenWhenDraggedBack) {
    sprout::Sprite* item = addItem();
    select(item);
    h->press(Vec2(500, 400));
    h->move(Vec2(420, 400));
    h->move(Vec2(500, 400));
    EXPECT_FALSE(item->isVisible());
    h->release(Vec2(500, 400));
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(manager()->getSelectOperate(), nullptr);
}

struct TapCase {
    float dx, dy;
    bool dismissed;
};

TEST_F(SelectOperateTest, AReleaseWithin30PointsOnEachAxisDismissesTheFrame) {
    const TapCase cases[] = {
        {30, 0, true},  {0, 30, true},   {-30, -30, true},  {0, 0, true},
        {31, 0, false}, {0, -31, false}, {30.5f, 0, false}, {-31, 30, false},
    };
    sprout::Sprite* item = addItem();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        select(item);
        // Away from the item, so the press turns and resizes rather than moves; no move is
        // sent, so the item is unchanged.
        h->press(Vec2(700, 600));
        h->release(Vec2(700 + c.dx, 600 + c.dy));
        h->advanceFrames(1);
        EXPECT_EQ(frameOf(item) == nullptr, c.dismissed);
        EXPECT_EQ(manager()->getSelectOperate() == nullptr, c.dismissed);
        EXPECT_EQ(item->getParent(), container);
        EXPECT_TRUE(item->isVisible());
    }
    EXPECT_EQ(holder->began, 0);  // the frame took every touch
}

struct ScaleCase {
    float startScale;
    Vec2 press, to;  // world points; the item is at (500, 400)
    float scale;
};

TEST_F(SelectOperateTest, ResizingFollowsTheLargerAxisRatioWithin0_5And2) {
    const ScaleCase cases[] = {
        // Level with the item vertically: only the horizontal ratio counts.
        {1.f, {600, 400}, {650, 400}, 1.5f},
        {1.f, {600, 400}, {560, 400}, 0.6f},
        {1.f, {600, 400}, {400, 400}, 1.f},   // the other side, as far away
        {1.f, {600, 400}, {800, 400}, 2.f},   // 3, clamped
        {1.f, {600, 400}, {540, 400}, 0.5f},  // 0.4, clamped
        {1.f, {600, 400}, {550, 400}, 0.5f},
        {1.8f, {600, 400}, {650, 400}, 2.f},
        // Both axes: the larger ratio wins.
        {1.f, {600, 500}, {700, 450}, 2.f},
        {1.f, {600, 500}, {550, 600}, 2.f},
        {1.f, {600, 500}, {650, 475}, 1.5f},
        {1.f, {600, 500}, {525, 550}, 1.5f},
        {0.8f, {600, 500}, {650, 475}, 1.2f},
        {1.f, {600, 500}, {510, 410}, 0.5f},
        // Level horizontally: only the vertical ratio counts.
        {1.f, {500, 500}, {600, 560}, 1.6f},
        {1.f, {500, 500}, {900, 430}, 0.5f},
    };
    sprout::Sprite* item = addItem();
    select(item);
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.press.x << "," << c.press.y << " -> " << c.to.x << "," << c.to.y);
        item->setScale(c.startScale);
        item->setRotation(0);
        h->press(c.press);
        h->move(c.to);
        EXPECT_NEAR(item->getScaleX(), c.scale, 1e-5f);
        EXPECT_NEAR(item->getScaleY(), c.scale, 1e-5f);
        h->release(c.to);
        h->advanceFrames(1);
        ASSERT_NE(frameOf(item), nullptr);
    }
}

TEST_F(SelectOperateTest, APressLevelWithTheItemOnBothAxesLeavesTheSizeAlone) {
    sprout::Sprite* item = addItem();
    select(item);
    item->setScale(1.3f);
    SelectOperateView* frame = frameOf(item);
    ASSERT_NE(frame, nullptr);
    // Exactly at the item's position: the press hits the item, so it is driven directly here.
    frame->onTouchBegan(sprout::Touch::create(0, Vec2(500, 400)), nullptr);
    frame->onScale(sprout::Touch::create(0, Vec2(700, 650)));
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.3f);
    frame->onScale(sprout::Touch::create(0, Vec2(500, 400)));
    EXPECT_TRUE(std::isfinite(item->getScaleX()));
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.3f);
}

struct AngleCase {
    Vec2 point;  // in the container, around the item at its origin
    float angle;
};

TEST_F(SelectOperateTest, AnglesRunClockwiseFromThePositiveXAxis) {
    const AngleCase cases[] = {
        {{100, 0}, 0.f},   {{0, -100}, 90.f},   {{-100, 0}, 180.f},
        {{0, 100}, 270.f}, {{100, 100}, 315.f}, {{100, -100}, 45.f},
    };
    sprout::Sprite* item = addItem();
    select(item);
    SelectOperateView* frame = frameOf(item);
    ASSERT_NE(frame, nullptr);
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_NEAR(frame->getRotation(c.point), c.angle, 1e-3f);
    }
}

TEST_F(SelectOperateTest, TurningSetsTheAngleTheFingerTurnedSinceItsPress) {
    sprout::Sprite* item = addItem();
    select(item);
    item->setRotation(45);  // left by an earlier gesture: not kept
    h->press(Vec2(600, 400));
    h->move(Vec2(500, 300));  // a quarter turn clockwise around the item
    EXPECT_NEAR(item->getRotation(), 90.f, 1e-3f);
    h->move(Vec2(400, 400));
    EXPECT_NEAR(item->getRotation(), 180.f, 1e-3f);
    h->release(Vec2(400, 400));
    EXPECT_EQ(item->getPosition(), Vec2(0, 0));
}

TEST_F(SelectOperateTest, MovingTheItemLeavesItsSizeAndAngle) {
    sprout::Sprite* item = addItem();
    select(item);
    item->setScale(1.2f);
    item->setRotation(10);
    gesture(Vec2(510, 405), Vec2(550, 450));
    EXPECT_EQ(item->getPosition(), Vec2(50, 50));
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(item->getRotation(), 10.f);
    EXPECT_NE(frameOf(item), nullptr);
}

TEST_F(SelectOperateTest, TheFrameHearsTouchesBeforeTheViewHoldingTheItems) {
    sprout::Sprite* item = addItem();
    select(item);
    h->tap(Vec2(900, 100));
    EXPECT_EQ(holder->began, 0);
    EXPECT_EQ(frameOf(item), nullptr);
    h->tap(Vec2(900, 100));
    EXPECT_EQ(holder->began, 1);
}

TEST_F(SelectOperateTest, AFrameLeavingTheSceneIsForgotten) {
    sprout::Sprite* item = addItem();
    select(item);
    ASSERT_NE(manager()->getSelectOperate(), nullptr);
    sprout::RefPtr<sprout::Node> keep(container);
    container->removeFromParent();
    EXPECT_EQ(manager()->getSelectOperate(), nullptr);
    // Selecting again afterwards works on a fresh item.
    sprout::Sprite* other = addItem();
    holder->addChild(container);
    select(other);
    EXPECT_NE(frameOf(other), nullptr);
    EXPECT_EQ(manager()->getSelectOperate(), frameOf(other));
    // The forgotten frame was not touched: it is still on the item that left.
    EXPECT_NE(frameOf(item), nullptr);
}

TEST_F(SelectOperateTest, AFrameThatNeverEnteredIsReplacedSafely) {
    // An item outside the running scene: its frame never enters.
    sprout::RefPtr<sprout::Node> loose(sprout::Sprite::create("kit/item.png"));
    manager()->addSelectOperate(loose.get(), Vec2(-75, -127), Vec2(75, 127));
    ASSERT_NE(frameOf(loose.get()), nullptr);
    loose.reset();
    h->advanceFrames(1);
    sprout::Sprite* item = addItem();
    select(item);
    EXPECT_EQ(manager()->getSelectOperate(), frameOf(item));
}

}  // namespace
}  // namespace kittest
