// The in-process harness on the small test application: path lookup and its messages, readings,
// touches reaching the right listeners, sounds, Java calls, the store and restarts.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>

#include "engine/scene/Node.h"
#include "tests/tools/harness/TestApp.h"
#include "tools/harness/Harness.h"

namespace harness::testing {
namespace {

namespace fs = std::filesystem;
using sprout::Vec2;

// The test framework builds a new fixture for each test, so each gets its own harness and game.
// The harness ends with the fixture, which is what lets the next test boot.
class HarnessTest : public ::testing::Test {
  protected:
    void SetUp() override { h.boot(); }
    Harness h{testOptions()};
};

struct PathCase {
    const char* path;
    // Also chooses which half of the case is checked: with a name, the node and its tag; without
    // one, the message.
    const char* name;  // expected node name, or null when the path must fail
    // -1 for a node without a tag, as with "inner". It is not looked at when the path must fail.
    int tag;
    const char* message;  // fragment of the failure message
};

TEST_F(HarnessTest, PathsResolveOrSayWhichStepIsMissing) {
    // A first step without a slash is searched for in the whole tree, so "inner" is found two
    // levels down. A leading slash ties it to the scene's own children, so "/box" fails because
    // the box is under root. Indexes count from 0, so item[2] is the last of three and item[3] is
    // one too many. "row/nothing" is listed twice to check two parts of the same message.
    const PathCase cases[] = {
        {"box", "box", 1, nullptr},
        {"root/box", "box", 1, nullptr},
        {"/root/box", "box", 1, nullptr},
        {"box#1", "box", 1, nullptr},
        {"#1", "box", 1, nullptr},
        {"row/item", "item", 10, nullptr},
        {"row/item[1]", "item", 11, nullptr},
        {"row/#12", "item", 12, nullptr},
        {"item#11", "item", 11, nullptr},
        {"item[2]", "item", 12, nullptr},
        {"veiled/inner", "inner", -1, nullptr},
        {"inner", "inner", -1, nullptr},
        {"/box", nullptr, 0, "step 1 \"box\" not found: no node directly under <scene>"},
        {"nothing/box", nullptr, 0, "step 1 \"nothing\" not found"},
        {"row/nothing", nullptr, 0, "step 2 \"nothing\" not found under \"row\""},
        {"row/nothing", nullptr, 0, "its children: item#10, item#11, item#12"},
        {"row/item[3]", nullptr, 0, "only 3 child(ren) match"},
        {"row/item#13", nullptr, 0, "step 2 \"item#13\""},
        {"item[7]", nullptr, 0, "only 3 node(s) match \"item\""},
        {"root/box/deeper", nullptr, 0,
         "step 3 \"deeper\" not found under \"root/box\" (it has no children)"},
        {"", nullptr, 0, "empty path"},
        {"a//b", nullptr, 0, "empty step"},
        {"a[x]", nullptr, 0, "index in [...] must be a number"},
        {"a#", nullptr, 0, "tag after \"#\" must be a number"},
        {"a]", nullptr, 0, "\"]\" without \"[\""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        Lookup l = h.lookup(c.path);
        if (c.name) {
            // Stops the test here if the lookup failed, since the next lines use the node.
            ASSERT_TRUE(l) << l.error;
            EXPECT_EQ(l.node->getName(), c.name);
            EXPECT_EQ(l.node->getTag(), c.tag);
        } else {
            EXPECT_FALSE(l);
            EXPECT_NE(l.error.find(c.message), std::string::npos) << l.error;
        }
    }
}

TEST_F(HarnessTest, PathsFromAGivenNode) {
    sprout::Node* row = h.find("row");
    ASSERT_NE(row, nullptr);
    // With a starting node, the search stays below it: the box exists in the scene but is not
    // under row, so the next lookup finds nothing.
    EXPECT_EQ(h.find("item[1]", row)->getTag(), 11);
    EXPECT_EQ(h.find("box", row), nullptr);
    // node() returns a reference where find() returns a pointer, so the addresses are compared.
    EXPECT_EQ(&h.node("#12", row), row->getChildByTag(12));
}

TEST_F(HarnessTest, NodeThrowsWithTheLookupMessage) {
    try {
        h.node("row/nothing");
        // FAIL() returns from the test rather than throwing, so the catch below cannot hide it.
        FAIL() << "no error";
    } catch (const HarnessError& e) {
        EXPECT_NE(std::string(e.what()).find("step 2 \"nothing\""), std::string::npos) << e.what();
    }
    // A reading of a missing node throws, while exists() answers false for the same path.
    EXPECT_THROW(h.opacity("nothing"), HarnessError);
    EXPECT_FALSE(h.exists("nothing"));
    EXPECT_TRUE(h.exists("box"));
}

TEST_F(HarnessTest, Readings) {
    EXPECT_EQ(h.opacity("spinner"), 128);
    EXPECT_FLOAT_EQ(h.rotation("spinner"), 30.f);
    EXPECT_EQ(h.position("box"), Vec2(200, 300));
    EXPECT_EQ(h.picture("box"), "box.png");
    EXPECT_FLOAT_EQ(h.scale("row"), 2.f);
    EXPECT_FLOAT_EQ(h.scaleY("row"), 2.f);
    // row sits at (50,600) scaled 2: item[1] at (20,0) lands at (90,600).
    EXPECT_EQ(h.worldPosition("row/item[1]"), Vec2(90, 600));
    // Its 10x10 box is 20x20 on the screen; its centre is 10 up and right.
    EXPECT_EQ(h.worldCentre("row/item[1]"), Vec2(100, 610));
    // The spinner has a single action that is still moving it; the box has none.
    EXPECT_EQ(h.runningActions("spinner"), 1u);
    EXPECT_EQ(h.runningActions("box"), 0u);
}

// isVisible looks at the node's own flag, isShown at its ancestors as well. "inner" is visible
// itself, but its parent "veiled" is hidden, so it is not shown.
TEST_F(HarnessTest, VisibleAndShownDiffer) {
    EXPECT_TRUE(h.isVisible("inner"));
    EXPECT_FALSE(h.isShown("inner"));
    EXPECT_FALSE(h.isVisible("veiled"));
    EXPECT_TRUE(h.isShown("box"));
}

TEST_F(HarnessTest, ReadingsByName) {
    struct Case {
        const char* path;
        const char* reading;
        const char* expected;  // Value::describe()
    };
    // describe() puts texts in quotes and leaves numbers and truth values bare. "nothing" without
    // quotes means that the node exists but has no such reading, like the text of the pad. item[2]
    // lies at 40 in the row, which is scaled by 2 and stands at 50, so its world x is 50 + 40 * 2
    // = 130.
    const Case cases[] = {
        {"box", "opacity", "255"},
        {"spinner", "opacity", "128"},
        {"box", "position", "200,300"},
        {"row/item[2]", "world-position", "130,600"},
        {"box", "size", "60,40"},
        {"box", "tag", "1"},
        {"box", "name", "\"box\""},
        {"box", "type", "\"sprite\""},
        {"row", "children", "3"},
        {"inner", "shown", "false"},
        {"inner", "visible", "true"},
        {"spinner", "actions", "1"},
        {"box", "picture", "\"box.png\""},
        {"nothing", "exists", "false"},
        {"pad", "picture", "nothing"},
        {"pad", "text", "nothing"},
        {"pad", "percent", "nothing"},
        {"row", "scale-x", "2"},
        {"title", "text", "\"Hello\""},
        {"title", "picture", "nothing"},
        {"bar", "percent", "40"},
        {"bar", "picture", "\"bar.png\""},
        {"button", "picture", "\"up.png\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.reading);
        EXPECT_EQ(h.read(c.path, c.reading).describe(), c.expected);
    }
    // An unknown reading and a missing node are errors, unlike a reading that a node simply does
    // not have.
    EXPECT_THROW(h.read("box", "flavour"), HarnessError);
    EXPECT_THROW(h.read("nothing", "opacity"), HarnessError);
}

TEST_F(HarnessTest, TextPercentAndPictures) {
    EXPECT_EQ(h.text("title"), "Hello");
    EXPECT_DOUBLE_EQ(h.percent("bar"), 40);
    EXPECT_EQ(h.picture("bar"), "bar.png");
    // The direct calls are stricter than read(): a node without a text or percent makes them throw
    // instead of giving "nothing".
    EXPECT_THROW(h.text("box"), HarnessError);
    EXPECT_THROW(h.percent("title"), HarnessError);
    // A pressed button shows its pressed picture.
    auto* button = dynamic_cast<sprout::MenuItemImage*>(h.find("button"));
    ASSERT_NE(button, nullptr);
    // Changes the button's state directly, without a touch, so the picture is tested apart from
    // touch handling.
    button->selected();
    EXPECT_EQ(h.picture("button"), "down.png");
    button->unselected();
    EXPECT_EQ(h.picture("button"), "up.png");
}

TEST_F(HarnessTest, ActionsAdvanceWithFrames) {
    Vec2 start = h.position("spinner");
    h.advanceSeconds(5);
    // 5 s at 60 frames a second. The spinner covers 10 points a second, so it has moved 50; the
    // small tolerance allows for adding up 300 steps.
    EXPECT_EQ(h.framesRun(), 300u);
    EXPECT_NEAR(h.position("spinner").x - start.x, 50.f, 0.01f);
    h.advanceSeconds(5);
    // The move lasts 10 s, and an action that has ended is no longer counted.
    EXPECT_EQ(h.runningActions("spinner"), 0u);
}

TEST_F(HarnessTest, TapReachesTheNodeUnderIt) {
    h.tap("box");
    auto began = seen().of("box", "began");
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].at, h.worldCentre("box"));
    EXPECT_EQ(seen().of("box", "ended").size(), 1u);
    EXPECT_TRUE(seen().of("pad").empty());
    // A tap takes two frames, one after the press and one after the release.
    EXPECT_EQ(h.framesRun(), 2u);
}

TEST_F(HarnessTest, TapOnEmptySpaceReachesNobody) {
    h.tap(Vec2(5, 5));
    EXPECT_TRUE(seen().touches.empty());
}

TEST_F(HarnessTest, TapOnMissingNodeSendsNothing) {
    // The path is resolved before a finger goes down, so a failed tap leaves no touch half done.
    EXPECT_THROW(h.tap("row/nothing"), HarnessError);
    EXPECT_TRUE(seen().touches.empty());
    EXPECT_FALSE(h.isDown());
}

TEST_F(HarnessTest, DragMovesEvenlyAndEndsOnTheTarget) {
    h.drag("pad", Vec2(700, 150), 0.5, 5);
    auto moves = seen().of("pad", "moved");
    ASSERT_EQ(moves.size(), 5u);
    // Read after the drag, but still its starting point, because the pad does not follow the
    // finger.
    Vec2 from = h.worldCentre("pad");  // (650,200)
    for (size_t i = 0; i < moves.size(); ++i) {
        // Counted from i + 1, since the press at the start is not a move and the last move lands
        // on the target. The first of the five is a fifth of the way: (660, 190).
        float t = (i + 1) / 5.f;
        EXPECT_NEAR(moves[i].at.x, from.x + (700 - from.x) * t, 0.01f);
        EXPECT_NEAR(moves[i].at.y, from.y + (150 - from.y) * t, 0.01f);
    }
    auto ended = seen().of("pad", "ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].at, Vec2(700, 150));
    EXPECT_EQ(h.framesRun(), 31u);  // 30 over the drag, one after the release
}

TEST_F(HarnessTest, DragStaysWithTheNodeThatClaimedIt) {
    // From the box onto the pad: the box claimed the touch, so it alone hears the moves.
    h.drag("box", "pad", 0.2, 4);
    EXPECT_EQ(seen().of("box", "moved").size(), 4u);
    EXPECT_EQ(seen().of("box", "ended").size(), 1u);
    EXPECT_TRUE(seen().of("pad").empty());
}

TEST_F(HarnessTest, TwoFingersAreClaimedSeparately) {
    h.press("box", 0);
    h.press("pad", 1);
    EXPECT_TRUE(h.isDown(0));
    EXPECT_TRUE(h.isDown(1));
    h.move(Vec2(600, 150), 1);
    // No point is given, so the finger is lifted where it last was, at (600, 150).
    h.release(1);
    h.release(0);
    ASSERT_EQ(seen().of("box", "began").size(), 1u);
    EXPECT_EQ(seen().of("box", "began")[0].id, 0);
    ASSERT_EQ(seen().of("pad", "ended").size(), 1u);
    EXPECT_EQ(seen().of("pad", "ended")[0].id, 1);
    EXPECT_EQ(seen().of("pad", "ended")[0].at, Vec2(600, 150));
    // Finger 0 is already up and finger 3 was not pressed; both calls throw instead of being
    // ignored.
    EXPECT_THROW(h.release(0), HarnessError);
    EXPECT_THROW(h.move(Vec2(1, 1), 3), HarnessError);
}

TEST_F(HarnessTest, PressingAFingerTwiceIsAnError) {
    h.press("box");
    // Both calls use the default finger, which is still down on the box. Pressing another node
    // does not lift it.
    EXPECT_THROW(h.press("pad"), HarnessError);
}

TEST_F(HarnessTest, LongPressHoldsForItsTime) {
    h.longPress("box", 1.0);
    // One second is 60 frames, and one more follows the release.
    EXPECT_EQ(h.framesRun(), 61u);
    EXPECT_EQ(seen().of("box", "ended").size(), 1u);
}

TEST_F(HarnessTest, BackKey) {
    h.keyBack();
    ASSERT_EQ(seen().keys.size(), 1u);
    EXPECT_EQ(seen().keys[0], 6);
}

TEST_F(HarnessTest, SoundsJavaCallsAndStore) {
    EXPECT_EQ(h.soundCount("boot.mp3"), 1);
    EXPECT_EQ(h.soundCount("other.mp3"), 0);
    EXPECT_TRUE(h.isSoundPlaying("tune.mp3"));
    EXPECT_TRUE(h.isSoundLooping("tune.mp3"));
    EXPECT_FALSE(h.isSoundLooping("boot.mp3"));
    auto sounds = h.soundsPlayed();
    ASSERT_EQ(sounds.size(), 2u);
    // The log keeps the order of starting: first the boot.mp3 effect, then the looping tune as
    // music.
    EXPECT_FALSE(sounds[0].music);
    EXPECT_TRUE(sounds[1].music);
    EXPECT_TRUE(sounds[1].loop);

    EXPECT_EQ(h.javaCount("showBanner"), 1u);
    EXPECT_EQ(h.javaCount("hideBanner"), 0u);
    EXPECT_EQ(h.javaArgument("onCommon"), "hello");
    // showBanner was called, as its count shows, but without an argument, so the result is empty.
    EXPECT_FALSE(h.javaArgument("showBanner"));

    EXPECT_TRUE(h.hasStoreKey("launches"));
    EXPECT_EQ(h.storeInt("launches"), 1);
    // The same entry can be read as a number or as text.
    EXPECT_EQ(h.storeString("launches"), "1");
    EXPECT_FALSE(h.hasStoreKey("nothing"));
}

TEST_F(HarnessTest, DumpIsJsonOfTheTree) {
    rapidjson::Document doc;
    doc.Parse(h.dumpTree().c_str());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_STREQ(doc["type"].GetString(), "scene");
    // root and box refer into doc, so they must not be used once doc is parsed again below.
    const auto& root = doc["children"][0];
    EXPECT_STREQ(root["name"].GetString(), "root");
    const auto& box = root["children"][0];
    EXPECT_STREQ(box["name"].GetString(), "box");
    EXPECT_EQ(box["tag"].GetInt(), 1);
    EXPECT_STREQ(box["path"].GetString(), "/root/box#1");
    EXPECT_STREQ(box["picture"].GetString(), "box.png");
    EXPECT_EQ(box["position"][0].GetDouble(), 200);

    // Dumping a part of the tree still writes paths from the scene down, such as
    // /root/row/item#12. That is why the loop can look them up without naming the row.
    doc.Parse(h.dumpTree("row").c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_EQ(doc["children"].Size(), 3u);
    // Every dumped path leads back to its node.
    for (const auto& item : doc["children"].GetArray()) {
        sprout::Node* n = h.find(item["path"].GetString());
        ASSERT_NE(n, nullptr) << item["path"].GetString();
        EXPECT_EQ(n->getTag(), item["tag"].GetInt());
    }
    EXPECT_STREQ(doc["children"][2]["path"].GetString(), "/root/row/item#12");
}

TEST_F(HarnessTest, ScreenNeedsAReader) {
    EXPECT_THROW(h.screen(), HarnessError);
    int screen = 3;
    // The reader is called on each screen() and its answer is not kept, so the change to 5 shows
    // at once.
    h.setScreenReader([&] { return screen; });
    EXPECT_EQ(h.screen(), 3);
    screen = 5;
    EXPECT_EQ(h.screen(), 5);
}

TEST(HarnessLife, FreshDataFolderIsRemovedAfterwards) {
    std::string dir;
    {
        Harness h(testOptions());
        h.boot();
        // Copied out, because the harness is gone by the time the folder is checked.
        dir = h.dataDir();
        EXPECT_TRUE(fs::exists(dir + "store.sqlite"));
        EXPECT_EQ(seen().launches, 1);
    }
    EXPECT_FALSE(fs::exists(dir));
}

TEST(HarnessLife, RestartsKeepTheGivenDataFolder) {
    std::string dir =
        (fs::temp_directory_path() / ("nursery-harness-restart-test-" + std::to_string(getpid())))
            .string();
    // Clears what an earlier process with the same id may have left; an old store would make the
    // first launch count higher than 1.
    fs::remove_all(dir);
    HarnessOptions o = testOptions();
    o.dataDir = dir;
    {
        Harness h(o);
        h.boot();
        EXPECT_EQ(seen().launches, 1);
        h.tap("box");
        h.restart();
        // The count is carried by the store in the folder, so it goes from 1 to 2 over the restart
        // and to 3 with the second harness below.
        EXPECT_EQ(seen().launches, 2);
        EXPECT_EQ(h.storeInt("launches"), 2);
        // A fresh start: the new scene, a clean sound log.
        EXPECT_TRUE(seen().touches.empty());
        EXPECT_EQ(h.soundCount("boot.mp3"), 1);
    }
    {
        Harness h(o);
        h.boot();
        EXPECT_EQ(seen().launches, 3);
    }
    EXPECT_TRUE(fs::exists(dir + "/store.sqlite"));
    // A folder given by the caller is left in place by the harness, so the test removes it.
    fs::remove_all(dir);
}

TEST(HarnessLife, SeedsRand) {
    auto randFor = [](unsigned seed) {
        HarnessOptions o = testOptions();
        o.seed = seed;
        Harness h(o);
        h.boot();
        // The value is copied before h is destroyed. Each call ends its harness this way, so the
        // next one can boot.
        return seen().randAtLaunch;
    };
    EXPECT_EQ(randFor(7), randFor(7));
    EXPECT_NE(randFor(7), randFor(8));
}

TEST(HarnessLife, OneHarnessAtATime) {
    Harness a(testOptions());
    a.boot();
    // Building a second harness is allowed; booting it while the first runs is not. The refused
    // boot leaves b usable, so it succeeds once a has shut down.
    Harness b(testOptions());
    EXPECT_THROW(b.boot(), HarnessError);
    a.shutdown();
    EXPECT_NO_THROW(b.boot());
}

TEST(HarnessLife, WithoutAnApplicationBootFails) {
    Harness h{HarnessOptions{}};
    try {
        h.boot();
        FAIL() << "booted without an application";
    } catch (const HarnessError& e) {
        EXPECT_NE(std::string(e.what()).find("no application"), std::string::npos);
    }
    // A failed boot leaves the harness unbooted rather than half started.
    EXPECT_FALSE(h.isBooted());
}

TEST(HarnessLife, WindowSizeAndSafeArea) {
    HarnessOptions o = testOptions();
    o.windowSize = {2340, 1080};
    o.safeLeft = 80;
    Harness h(o);
    h.boot();
    EXPECT_EQ(sprout::Director::getInstance()->getWinSize(), sprout::Size(2340, 1080));
    // The left inset moves the safe area's origin to x = 80, while the window and the scene keep
    // the full width of 2340.
    EXPECT_EQ(sprout::Director::getInstance()->getSafeAreaRect().origin.x, 80.f);
    EXPECT_EQ(h.scene()->getContentSize(), sprout::Size(2340, 1080));
}

}  // namespace
}  // namespace harness::testing
