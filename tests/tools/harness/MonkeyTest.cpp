// The monkey: the same seed gives the same event stream and the same game, events stay in the
// window, and a crash or a hang ends the run naming the seed and the event to replay.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "tests/tools/harness/TestApp.h"
#include "tools/harness/Harness.h"
#include "tools/harness/Monkey.h"

namespace harness::testing {
namespace {

using K = MonkeyEvent::Kind;

// Builds a new stream each time and gives its first `n` events as text, so two streams can be
// compared in full without a harness or a game.
std::vector<std::string> streamOf(unsigned seed, const sprout::Size& window, int n) {
    MonkeyStream s(seed, window);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(s.next().describe());
    return out;
}

TEST(MonkeyStream, SameSeedSameEvents) {
    EXPECT_EQ(streamOf(42, {1024, 768}, 500), streamOf(42, {1024, 768}, 500));
    EXPECT_NE(streamOf(42, {1024, 768}, 500), streamOf(43, {1024, 768}, 500));
    // The window's size is an input too: the same seed in another window gives other events.
    EXPECT_NE(streamOf(42, {1024, 768}, 50), streamOf(42, {2340, 1080}, 50));
}

// Neighbouring seeds are runs of their own: no two of them share more than a few events (a
// seed used to start where the one before it stood after one draw, so seed 9 sent seed 8's
// events but the first).
TEST(MonkeyStream, NeighbouringSeedsShareNoRunOfEvents) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const auto a = streamOf(seed, {1024, 768}, 200);
        const auto b = streamOf(seed + 1, {1024, 768}, 200);
        std::set<std::string> seen(a.begin(), a.end());
        int shared = 0;
        // Events with points (not the back key or a wait, which repeat by chance).
        for (const std::string& e : b)
            shared += e.find(',') != std::string::npos && seen.count(e) ? 1 : 0;
        EXPECT_LT(shared, 3) << "seeds " << seed << " and " << seed + 1;
    }
}

TEST(MonkeyStream, EventsStayInTheWindowAndCoverEveryKind) {
    const sprout::Size win(2340, 1080);
    MonkeyStream s(7, win);
    std::map<K, int> kinds;
    auto inside = [&](const sprout::Vec2& p) {
        // The upper edges are excluded: in a window 2340 wide, x = 2339.5 is inside and x = 2340
        // is not.
        return p.x >= 0 && p.y >= 0 && p.x < win.width && p.y < win.height;
    };
    for (int i = 0; i < 3000; ++i) {
        MonkeyEvent e = s.next();
        ++kinds[e.kind];
        // These two kinds have no touch point, so they skip the position checks; a wait has to
        // last longer than zero.
        if (e.kind == K::Back || e.kind == K::Wait) {
            if (e.kind == K::Wait) {
                EXPECT_GT(e.seconds, 0);
            }
            continue;
        }
        EXPECT_TRUE(inside(e.a)) << e.describe();
        // Both kinds travel from `a` to `b` in at least one move; a two-finger event has a second
        // path from `a2` to `b2`, checked below.
        if (e.kind == K::Drag || e.kind == K::TwoFingers) {
            EXPECT_TRUE(inside(e.b)) << e.describe();
            EXPECT_GE(e.moves, 1);
        }
        if (e.kind == K::TwoFingers) {
            EXPECT_TRUE(inside(e.a2)) << e.describe();
            EXPECT_TRUE(inside(e.b2)) << e.describe();
        }
    }
    // More than 30 of 3000 events, over one in a hundred, must be of each kind. The fixed seed
    // makes the counts the same on each run.
    for (K k : {K::Tap, K::TapNode, K::Drag, K::LongPress, K::TwoFingers, K::Back, K::Wait})
        EXPECT_GT(kinds[k], 30) << MonkeyEvent::kindName(k);
}

// Everything the test application saw, as text.
std::string runMonkey(unsigned seed, unsigned events, MonkeyReport* report = nullptr) {
    HarnessOptions o = testOptions();
    // The seed goes to two places: here to the harness, which seeds rand() for the game, and below
    // to the monkey's event stream. Both are needed for a repeatable game.
    o.seed = seed;
    Harness h(o);
    h.boot();
    std::ostringstream out;
    MonkeyOptions mo;
    mo.events = events;
    mo.seed = seed;
    MonkeyReport r = Monkey(h, mo).run(out);
    if (report) *report = r;
    std::ostringstream seenText;
    for (auto& t : seen().touches)
        seenText << t.node << " " << t.phase << " " << t.id << " " << t.at.x << "," << t.at.y
                 << "\n";
    for (int k : seen().keys)
        seenText << "key " << k << "\n";
    // The frame count makes a difference in timing show even when the touches and keys are equal.
    seenText << "frames " << h.framesRun() << "\n";
    return seenText.str();
}

TEST(Monkey, SameSeedSameGame) {
    std::string a = runMonkey(9, 150);
    std::string b = runMonkey(9, 150);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, runMonkey(10, 150));
    // The listeners did hear something.
    EXPECT_NE(a.find("began"), std::string::npos);
    // Key 6 is what the application records for the back key, so the stream reached the key
    // listener as well as the touch listeners.
    EXPECT_NE(a.find("key 6"), std::string::npos);
}

TEST(Monkey, ReportCountsEveryEvent) {
    MonkeyReport r;
    runMonkey(3, 200, &r);
    EXPECT_EQ(r.sent, 200u);
    unsigned sum = 0;
    for (auto& [kind, n] : r.byKind)
        sum += n;
    EXPECT_EQ(sum, 200u);
    EXPECT_FALSE(r.screensKnown);
    EXPECT_GT(r.frames, 200u);
    // The slowest frame or touch is kept, with its event, for the report's last line.
    EXPECT_GT(r.slowestSeconds, 0);
    EXPECT_LT(r.slowestSeconds, 5);
    EXPECT_GE(r.slowestEvent, 1u);
    EXPECT_LE(r.slowestEvent, 200u);
}

TEST(Monkey, ScreensVisited) {
    Harness h(testOptions());
    h.boot();
    // A made-up screen number that changes every 100 frames: frames 0 to 99 give 1, 100 to 199
    // give 2, 200 to 299 give 3, and then it starts again at 1. The run has to last past frame 200
    // to see all three.
    h.setScreenReader([&h] { return static_cast<int>(h.framesRun() / 100 % 3) + 1; });
    std::ostringstream out;
    MonkeyOptions mo;
    mo.events = 100;
    MonkeyReport r = Monkey(h, mo).run(out);
    EXPECT_TRUE(r.screensKnown);
    EXPECT_EQ(r.screens, (std::set<int>{1, 2, 3}));
    EXPECT_NE(out.str().find("screens visited: 1, 2, 3"), std::string::npos) << out.str();
}

// The test application, plus a fixed-priority listener that sees every touch first and does
// something bad at the `fatalTouch`-th one.
enum class Fault { Abort, Hang, HangInTouch };
struct FaultApp : TestApp {
    FaultApp(Fault f, int at) : fault(f), fatalTouch(at) {}
    bool applicationDidFinishLaunching() override {
        TestApp::applicationDidFinishLaunching();
        auto* l = sprout::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](sprout::Touch*, sprout::Event*) {
            // Equality makes the fault strike once: with `fatalTouch` 5, four touches pass and the
            // fifth sets it off.
            if (++touches == fatalTouch) {
                if (fault == Fault::Abort) std::abort();
                // Blocks inside the touch's own dispatch. The plain Hang instead lets this touch
                // finish and blocks in the scheduled callback, so the two cover different places
                // to be stuck in.
                if (fault == Fault::HangInTouch) std::this_thread::sleep_for(std::chrono::hours(1));
                // Every frame from now on takes too long.
                sprout::Director::getInstance()->getScheduler()->scheduleUpdate(
                    this, 0, false,
                    [](float) { std::this_thread::sleep_for(std::chrono::hours(1)); });
            }
            // The touch is not claimed, so the application's own listeners still get it.
            return false;
        };
        // eventOfTouch() listens at the same priority, so its count of touches matches the one
        // kept here.
        sprout::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            l, -20);
        return true;
    }
    Fault fault;
    int fatalTouch;
    int touches = 0;
};

// The 1-based index of the event during which the `n`-th touch begins, for the stream of `seed`.
unsigned eventOfTouch(unsigned seed, int n) {
    // A trial run on the application without the fault, sending the events by hand to find the one
    // that begins the `n`-th touch.
    Harness h(testOptions());
    h.boot();
    int began = 0;
    auto* l = sprout::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](sprout::Touch*, sprout::Event*) {
        ++began;
        return false;
    };
    sprout::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l,
                                                                                             -20);
    MonkeyStream stream(seed, sprout::Director::getInstance()->getWinSize());
    Monkey m(h, {});
    for (unsigned i = 1; i < 1000; ++i) {
        m.send(stream.next());
        // One event can begin two touches, so the count may jump from 4 to 6 and never equal 5.
        if (began >= n) return i;
    }
    // Not reached within 999 events; the callers assert that the result is above 0.
    return 0;
}

// The data folder of the runs that die: a process that aborts or exits in the middle cannot
// remove a temporary one, so they use this one and the test removes it.
std::string deathDataFolder() {
    return std::string(NURSERY_BINARY_DIR) + "/monkey-death-data";
}

void runFaulty(Fault f, unsigned seed, unsigned events, double hangSeconds) {
    HarnessOptions o;
    o.makeApp = [f] { return std::make_unique<FaultApp>(f, 5); };
    o.seed = seed;
    o.dataDir = deathDataFolder();
    Harness h(o);
    h.boot();
    MonkeyOptions mo;
    mo.events = events;
    mo.seed = seed;
    mo.hangSeconds = hangSeconds;
    std::ostringstream out;
    Monkey(h, mo).run(out);
    std::exit(0);
}

class MonkeyDeath : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::filesystem::create_directories(deathDataFolder());
    }
    void TearDown() override { std::filesystem::remove_all(deathDataFolder()); }
};

TEST_F(MonkeyDeath, AbortNamesTheSeedAndTheEventToReplay) {
    unsigned k = eventOfTouch(5, 5);
    ASSERT_GT(k, 0u);
    // The text is a regular expression, hence the escaped brackets. The event number appears again
    // as the count to replay: a run of k events ends with the failing one.
    std::string expected = "monkey: FAILED at event " + std::to_string(k) +
                           " of 100 \\(seed 5\\): abort.*replay: --monkey " + std::to_string(k) +
                           " --seed 5";
    EXPECT_EXIT(runFaulty(Fault::Abort, 5, 100, 5.0), ::testing::KilledBySignal(SIGABRT), expected);
    // Replaying up to the event before passes.
    EXPECT_EXIT(runFaulty(Fault::Abort, 5, k - 1, 5.0), ::testing::ExitedWithCode(0), "");
}

TEST_F(MonkeyDeath, AHangingFrameEndsTheRun) {
    unsigned k = eventOfTouch(11, 5);
    ASSERT_GT(k, 0u);
    std::string expected =
        "monkey: FAILED at event " + std::to_string(k) + " of 100 \\(seed 11\\): hang";
    // The frame would sleep for an hour against a limit of 0.2 s, so the run can end in good time
    // only if the hang is noticed. The special exit code tells it from a crash.
    EXPECT_EXIT(runFaulty(Fault::Hang, 11, 100, 0.2), ::testing::ExitedWithCode(Monkey::kHangExit),
                expected);
}

TEST_F(MonkeyDeath, AHangingTouchEndsTheRun) {
    // Same seed and same touch as in the test above, so the same event must be named although the
    // block is now inside the touch.
    unsigned k = eventOfTouch(11, 5);
    ASSERT_GT(k, 0u);
    std::string expected =
        "monkey: FAILED at event " + std::to_string(k) + " of 100 \\(seed 11\\): hang";
    EXPECT_EXIT(runFaulty(Fault::HangInTouch, 11, 100, 0.2),
                ::testing::ExitedWithCode(Monkey::kHangExit), expected);
}

}  // namespace
}  // namespace harness::testing
