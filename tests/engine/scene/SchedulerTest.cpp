/*
 * Checks when timers, per-frame updates and queued functions run. Most tests drive a Scheduler of
 * their own with update(), so the time steps are exact; the two that involve nodes or stopping go
 * through the Director and frames(). Timers are identified by a target address plus a key, and
 * local ints serve as targets. Callbacks capture test locals by reference, so those must outlive
 * the last update.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/EngineTest.h"

using namespace sprout;
using sprout::testing::EngineTest;

namespace {

class SchedulerTest : public EngineTest {};

// Frames (1-based) on which a timer fired over `total` frames of 1/60 s.
std::vector<int> firingFrames(float interval, unsigned repeat, float delay, int total) {
    Scheduler s;
    std::vector<int> fired;
    // Shared by reference between the loop and the callback, so each firing records the frame
    // being stepped. A call made during schedule() itself would show up as 0.
    int frame = 0;
    int token = 0;
    s.schedule([&](float) { fired.push_back(frame); }, &token, interval, repeat, delay, false, "k");
    for (frame = 1; frame <= total; ++frame)
        s.update(1.f / 60.f);
    return fired;
}

}  // namespace

TEST_F(SchedulerTest, IntervalRepeatAndDelayOnFixedSteps) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int total;
        std::vector<int> expected;
    };
    // A repeat count comes on top of the first firing, so 2 means three calls. With delay 0.25 and
    // interval 0.1 these fall on frames 15, 21 and 27. The frames are exact: rounding in the
    // summed 1/60 steps must not push the 0.5 s firing to frame 31.
    const Case cases[] = {
        {0.05f, kRepeatForever, 0.f, 12, {3, 6, 9, 12}},  // every 0.05 s = every third frame
        {0.5f, kRepeatForever, 0.f, 61, {30, 60}},        // 0.5 s ends exactly on frame 30
        {0.f, 2, 0.f, 6, {1, 2, 3}},                      // every frame, 1 + 2 repeats
        {0.1f, 1, 0.f, 30, {6, 12}},
        {0.f, 0, 0.5f, 60, {30}},            // once, after a delay
        {0.1f, 2, 0.25f, 60, {15, 21, 27}},  // delay, then interval
        {1.f / 30.f, kRepeatForever, 0.f, 6, {2, 4, 6}},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(firingFrames(tc.interval, tc.repeat, tc.delay, tc.total), tc.expected)
            << "interval " << tc.interval << " repeat " << tc.repeat << " delay " << tc.delay;
    }
}

TEST_F(SchedulerTest, PauseAndResumeOfANodesSchedules) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.f, "tick");
    frames(2);
    EXPECT_EQ(calls, 2);
    n->pause();
    frames(5);
    EXPECT_EQ(calls, 2);
    // Paused frames are not made up for: one more frame adds one call, not six.
    n->resume();
    frames(1);
    EXPECT_EQ(calls, 3);

    // A node scheduled before it runs waits for its enter.
    Node* later = Node::create();
    // Without a parent the node would be freed when the first frame ends. The matching release
    // comes after addChild, once the scene holds it.
    later->retain();
    int laterCalls = 0;
    later->schedule([&](float) { ++laterCalls; }, 0.f, "tick");
    frames(2);
    EXPECT_EQ(laterCalls, 0);
    scene->addChild(later);
    later->release();
    frames(2);
    EXPECT_EQ(laterCalls, 2);
}

TEST_F(SchedulerTest, SchedulingFromInsideCallbacks) {
    Scheduler s;
    int a = 0, b = 0;
    int ta = 0, tb = 0;
    std::vector<std::string> order;
    s.schedule(
        [&](float) {
            order.push_back("a");
            if (++a == 1) {
                // Takes effect from the next frame.
                s.schedule(
                    [&](float) {
                        order.push_back("b");
                        ++b;
                    },
                    &tb, 0.f, kRepeatForever, 0.f, false, "b");
            }
            if (a == 3) s.unschedule("a", &ta);  // unschedules itself
        },
        &ta, 0.f, kRepeatForever, 0.f, false, "a");
    // Frame 1 runs a, which adds b. Frames 2 and 3 run a then b, and a drops out in its third
    // call. Frames 4 and 5 run b alone, so a ends at 3 and b at 4.
    for (int i = 0; i < 5; ++i)
        s.update(1.f / 60.f);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a", "b", "a", "b", "b", "b"}));
}

TEST_F(SchedulerTest, RescheduleSameKeyKeepsOneTimer) {
    Scheduler s;
    int token = 0, calls = 0;
    s.schedule([&](float) { ++calls; }, &token, 0.f, kRepeatForever, 0.f, false, "k");
    s.schedule([&](float) { calls += 10; }, &token, 0.f, kRepeatForever, 0.f, false, "k");
    EXPECT_EQ(s.timerCount(), 1u);
    s.update(1.f / 60.f);
    // The second callback replaced the first: 10, not 11.
    EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriority) {
    Scheduler s;
    std::vector<int> order;
    int t1 = 0, t2 = 0, t3 = 0;
    s.scheduleUpdate(&t1, 5, false, [&](float) { order.push_back(5); });
    s.scheduleUpdate(&t2, -1, false, [&](float) { order.push_back(-1); });
    // Same priority as t1; 50 is only a marker to tell them apart. Lower priorities run first, and
    // equal ones in the order they were scheduled.
    s.scheduleUpdate(&t3, 5, false, [&](float) { order.push_back(50); });
    s.update(0.01f);
    EXPECT_EQ(order, (std::vector<int>{-1, 5, 50}));
    s.unscheduleUpdate(&t2);
    order.clear();
    s.update(0.01f);
    EXPECT_EQ(order, (std::vector<int>{5, 50}));
}

TEST_F(SchedulerTest, MainThreadQueueFedFromOtherThreads) {
    Scheduler s;
    const std::thread::id mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                s.performFunctionInMainThread([&] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    // A plain int is enough here, because the functions run on the main thread
                    // inside update(), after the workers have been joined.
                    ++ran;
                });
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(ran, 0);  // nothing runs before the next frame
    s.update(1.f / 60.f);
    EXPECT_EQ(ran, 2000);
    EXPECT_EQ(offMain.load(), 0);

    // A function queued while the queue runs waits for the following frame.
    int nested = 0;
    // Two updates are needed: the first runs the outer function, which queues the inner one for
    // the second.
    s.performFunctionInMainThread([&] { s.performFunctionInMainThread([&] { ++nested; }); });
    s.update(1.f / 60.f);
    EXPECT_EQ(nested, 0);
    s.update(1.f / 60.f);
    EXPECT_EQ(nested, 1);
}

TEST_F(SchedulerTest, StoppedDirectorDoesNotAdvance) {
    Scene* scene = Scene::create();
    Director* d = Director::getInstance();
    d->runWithScene(scene);
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0.f, "tick");
    d->stopAnimation();
    frames(3);
    EXPECT_EQ(calls, 0);
    d->startAnimation();
    frames(1);
    EXPECT_EQ(calls, 1);
}
