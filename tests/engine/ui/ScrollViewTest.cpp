/*
 * Drives a scroll view by plain points, by Touch objects and through the dispatcher, and checks
 * the offset of its content container. With y upwards and a 300-high view over 1000-high content,
 * offset 0 shows the bottom and -700 the top, so raising the finger raises the offset. A release
 * can leave motion behind, which advances as the tests step frames, so a resting offset is read
 * after enough of them have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "tests/support/EngineTest.h"

using namespace sprout;

namespace {

struct Recorder : ScrollViewDelegate {
    // The call carries no offset, so it is read from the view at the time of the report; the
    // number of entries is the number of reports.
    void scrollViewDidScroll(ScrollView* v) override { offsets.push_back(v->getContentOffset()); }
    std::vector<Vec2> offsets;
};

// A 200 x 300 view at (100, 50) in a running scene, over content of 200 x 1000.
class ScrollViewTest : public sprout::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        view_ = ScrollView::create(Size(200, 300));
        view_->setPosition(100, 50);
        view_->setContentSize(Size(200, 1000));
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setDelegate(&recorder_);
        scene_->addChild(view_);
    }
    // World point at (x, y) inside the view.
    static Vec2 at(float x, float y) { return {100 + x, 50 + y}; }
    // Presses at `from`, moves in `steps` equal steps to `to` (one frame each) and releases.
    void drag(Vec2 from, Vec2 to, int steps) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(view_->touchBeganAt(from));
        for (int i = 1; i <= steps; ++i) {
            // The cast avoids integer division, and the last step lands on `to`. A frame after
            // each move lets time pass, so the release has a speed to glide with: 120 points in 6
            // steps is 20 per frame.
            view_->touchMovedTo(from + (to - from) * (float(i) / steps));
            frames(1);
        }
        view_->touchEndedAt(to);
    }
    Scene* scene_ = nullptr;
    ScrollView* view_ = nullptr;
    Recorder recorder_;
};

}  // namespace

TEST_F(ScrollViewTest, ContainerOffsetLimits) {
    struct Case {
        Size content;
        Vec2 min, max;
    };
    // The lower limit is view minus content: 300 - 1000 = -700. For content smaller than the view
    // it turns positive, 200 - 100 = 100 and 300 - 100 = 200, and so exceeds the upper limit of 0;
    // clamping has to cope with that order.
    const Case cases[] = {
        {{200, 1000}, {0, -700}, {0, 0}},
        {{500, 300}, {-300, 0}, {0, 0}},
        {{100, 100}, {100, 200}, {0, 0}},  // smaller than the view
    };
    for (const Case& c : cases) {
        view_->setContentSize(c.content);
        EXPECT_EQ(view_->minContainerOffset(), c.min);
        EXPECT_EQ(view_->maxContainerOffset(), c.max);
    }
    view_->getContainer()->setScale(2.f);  // a scaled container counts at its drawn size
    view_->setContentSize(Size(200, 1000));
    // 200 - 2 * 200 = -200 and 300 - 2 * 1000 = -1700.
    EXPECT_EQ(view_->minContainerOffset(), Vec2(-200, -1700));
}

TEST_F(ScrollViewTest, SetOffsetIsClampedWithAndWithoutBounce) {
    struct Case {
        Size content;
        Vec2 wanted, expected;
    };
    // Content as wide as the view has no room in x, so a wanted 40 becomes 0.
    const Case cases[] = {
        {{200, 1000}, {0, -300}, {0, -300}}, {{200, 1000}, {0, 50}, {0, 0}},
        {{200, 1000}, {0, -900}, {0, -700}}, {{200, 1000}, {40, -10}, {0, -10}},
        {{100, 100}, {0, 0}, {0, 200}},  // short content stays at the top-left
        {{100, 100}, {-30, 400}, {0, 200}},
    };
    // Bounce lets a drag overrun, but an offset that is set directly is clamped either way.
    for (bool bounce : {false, true}) {
        view_->setBounceable(bounce);
        for (const Case& c : cases) {
            view_->setContentSize(c.content);
            view_->setContentOffset(c.wanted);
            EXPECT_EQ(view_->getContentOffset(), c.expected) << bounce;
        }
    }
}

TEST_F(ScrollViewTest, DragFollowsTheFingerOnItsAxisAfterTheSlop) {
    view_->setBounceable(false);
    view_->setContentOffset(view_->minContainerOffset());  // the top: y = -700
    ASSERT_TRUE(view_->touchBeganAt(at(50, 100)));
    view_->touchMovedTo(at(52, 105));  // within the slop: nothing moves
    EXPECT_FALSE(view_->isTouchMoved());
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -700));
    view_->touchMovedTo(at(60, 120));  // becomes a drag
    EXPECT_TRUE(view_->isTouchMoved());
    // The move that turned the touch into a drag did not scroll: counting its travel too would end
    // above -600.
    view_->touchMovedTo(at(90, 220));  // +100 up, x ignored (vertical)
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -600));
    view_->touchEndedAt(at(90, 220));
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnds) {
    view_->setBounceable(false);
    view_->setContentOffset(Vec2(0, -100));
    // The finger alone takes the offset no lower than -100 - 250 = -350; the glide after the
    // release, which starts from about 25 points a frame, covers the rest.
    drag(at(50, 250), at(50, 0), 10);  // pull down by 250: past the top
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // Checked in each frame, so even a brief overrun would fail.
        Vec2 o = view_->getContentOffset();
        ASSERT_GE(o.y, -700.f);
        ASSERT_LE(o.y, 0.f);
    }
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -700));
}

TEST_F(ScrollViewTest, WithBounceTheContentOverrunsThenSpringsBack) {
    view_->setBounceable(true);
    view_->setContentOffset(Vec2(0, 0));  // the far end
    ASSERT_TRUE(view_->touchBeganAt(at(50, 50)));
    view_->touchMovedTo(at(50, 60));
    view_->touchMovedTo(at(50, 160));  // pulls past the end (offset would exceed 0)
    EXPECT_GT(view_->getContentOffset().y, 0.f);
    // Without resistance the 100-point pull from 0 would reach 100.
    EXPECT_LT(view_->getContentOffset().y, 100.f);  // resisted
    view_->touchEndedAt(at(50, 160));
    frames(60);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, AFastDragGlidesAndSlowsDown) {
    view_->setBounceable(false);
    view_->setContentOffset(view_->minContainerOffset());
    drag(at(50, 20), at(50, 140), 6);  // 20 points per frame upwards
    Vec2 released = view_->getContentOffset();
    EXPECT_TRUE(view_->isScrolling());
    frames(1);
    float first = view_->getContentOffset().y - released.y;
    EXPECT_GT(first, 0.f);
    Vec2 before = view_->getContentOffset();
    // One later frame is measured against the first frame of the glide; equal spans make the two
    // distances comparable.
    frames(20);
    float later = view_->getContentOffset().y;
    frames(1);
    EXPECT_LT(view_->getContentOffset().y - later, first);  // slower than at the start
    EXPECT_GT(later, before.y);
    frames(300);
    EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, OffsetOverADurationReachesItExactly) {
    view_->setContentOffset(Vec2(0, 0));
    // Setting the offset may itself be reported, so the count starts here.
    recorder_.offsets.clear();
    view_->setContentOffsetInDuration(view_->minContainerOffset(), 0.5f);
    // 0.5 seconds are 30 frames at 60 a second, so 15 frames are half way: -350 of -700.
    frames(15);
    EXPECT_NEAR(view_->getContentOffset().y, -350.f, 1.f);
    // This runs five frames beyond the end, which must add no further reports.
    frames(20);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -700));
    EXPECT_FALSE(view_->isScrolling());
    EXPECT_EQ(recorder_.offsets.size(), 30u);  // one report per frame that moved it
    view_->setContentOffset(Vec2(0, -10), true);
    // The cast rounds down, and the extra frame makes up for it.
    frames(int(ScrollView::kAnimationDuration * 60) + 1);
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -10));
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideTheShownView) {
    struct Case {
        Vec2 world;
        bool claimed;
    };
    const Case cases[] = {{at(1, 1), true},
                          {at(199, 299), true},
                          {at(-1, 10), false},
                          {at(10, 301), false},
                          {{0, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(view_->touchBeganAt(c.world), c.claimed) << c.world.x << "," << c.world.y;
        // Lifts the finger after each press, so the next case does not count as a second finger.
        view_->touchEndedAt(c.world);
    }
    scene_->setVisible(false);  // a hidden ancestor hides the view
    EXPECT_FALSE(view_->touchBeganAt(at(10, 10)));
}

TEST_F(ScrollViewTest, ForwardedTouchesFollowOneFinger) {
    view_->setBounceable(false);
    view_->setContentOffset(Vec2(0, -300));
    Touch* one = Touch::create(1, at(50, 50));
    Touch* two = Touch::create(2, at(60, 60));
    ASSERT_TRUE(view_->onTouchBegan(one, nullptr));
    EXPECT_FALSE(view_->onTouchBegan(two, nullptr));  // a second finger is not taken
    one->moveTo(at(50, 70));
    view_->onTouchMoved(one, nullptr);
    one->moveTo(at(50, 120));
    view_->onTouchMoved(one, nullptr);
    two->moveTo(at(60, 300));
    view_->onTouchMoved(two, nullptr);  // ignored
    // The move from 70 to 120 adds 50 to -300; the first move only started the drag.
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, -250));
    view_->onTouchEnded(one, nullptr);
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, ItsOwnListenerDragsAndSwallowsUnlessToldNot) {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    // Fixed priority after every node listener: "the layer beneath".
    d->addEventListenerWithFixedPriority(listener, 1);
    view_->setBounceable(false);
    view_->setContentOffset(Vec2(0, -300));
    for (bool swallow : {true, false}) {
        below = 0;
        view_->setSwallowTouches(swallow);
        view_->setContentOffset(Vec2(0, -300));
        d->touchBegan(1, at(50, 50));
        d->touchMoved(1, at(50, 70));
        d->touchMoved(1, at(50, 120));
        d->touchEnded(1, at(50, 120));
        EXPECT_EQ(view_->getContentOffset().y, -250.f) << swallow;
        // The listener counts presses, so a whole gesture that is not swallowed adds exactly one.
        EXPECT_EQ(below, swallow ? 0 : 1);
    }
    view_->setTouchEnabled(false);
    view_->setContentOffset(Vec2(0, -300));
    d->touchBegan(1, at(50, 50));
    d->touchMoved(1, at(50, 70));
    d->touchMoved(1, at(50, 120));
    d->touchEnded(1, at(50, 120));
    // The same gesture that scrolled by 50 above now does nothing.
    EXPECT_EQ(view_->getContentOffset().y, -300.f);
}
