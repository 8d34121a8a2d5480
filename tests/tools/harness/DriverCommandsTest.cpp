// The driver's set-up and reading commands: the Java side, the store and the clock before the
// game starts, files, waits, the game's own keys and hooks, includes, relative touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/WallClock.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "tests/tools/harness/TestApp.h"
#include "tools/harness/Script.h"
#include "tools/harness/ScriptRunner.h"

namespace harness::testing {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

// What reached the application from the Java side, and when (frames since launch).
struct JavaSeen {
    // In order of arrival. An entry gets "@N" from at() once the game has launched, so a bare
    // "banner-loaded" means the callback came before launch.
    std::vector<std::string> events;
    // Raised once a frame by the callback that applicationDidFinishLaunching schedules, and put
    // back to 0 with the rest when a new ListeningApp is built.
    int frames = 0;
};
// One record for the whole process, because the handlers and the test bodies have no other object
// in common. It holds what the latest ListeningApp saw, so a test must read it before its next
// run().
JavaSeen& javaSeen() {
    static JavaSeen s;
    return s;
}

// The test application, listening to the Java side's callbacks from the moment it exists (as
// the game does) and counting frames.
class ListeningApp : public TestApp {
  public:
    // The record and launched_ are both static and outlive an application. They are cleared here,
    // before a handler is set, so that a second run() in the same test does not inherit the first
    // one's events or start with launched_ still true.
    ListeningApp() {
        javaSeen() = JavaSeen();
        launched_ = false;
        // Makes a handler that remembers its label. at() is called inside the returned function,
        // so the frame number is the one at delivery, not the one at registration.
        auto note = [](std::string what) {
            return [what] { javaSeen().events.push_back(what + at()); };
        };
        sprout::JavaCallbacks::setHandler("ADBannerManager.onBannerSuccess", note("banner-loaded"));
        sprout::JavaCallbacks::setHandler("ADBannerManager.onBannerClose", note("banner-closed"));
        sprout::JavaCallbacks::setHandler("ADInterstialManager.onInterstitialSuccess",
                                          note("interstitial-shown"));
        sprout::JavaCallbacks::setHandler("ADInterstialManager.onInterstitialCloseComplete",
                                          note("interstitial-closed"));
        // This callback carries an argument, so it gets its own handler that records the list as
        // it came: `installed com.a,com.b` before launch gives "apps:com.a,com.b".
        sprout::JavaCallbacks::setHandler("APPListManager.setAppList", [](const std::string& list) {
            javaSeen().events.push_back("apps:" + list + at());
        });
    }
    bool applicationDidFinishLaunching() override {
        // Written before launched_ turns true and without at(), so the entry is plain "launched".
        // It divides the callbacks that came before launch from the numbered ones.
        javaSeen().events.push_back("launched");
        launched_ = true;
        bool ok = TestApp::applicationDidFinishLaunching();
        // Interval 0 asks for a call every frame. The base launch has already run by now, and its
        // result is still what gets returned.
        sprout::Director::getInstance()->getScheduler()->schedule(
            [](float) { ++javaSeen().frames; }, this, 0.f, false, "count-frames");
        return ok;
    }

  private:
    // "@N" at frame N after launch; nothing before it.
    static std::string at() { return launched_ ? "@" + std::to_string(javaSeen().frames) : ""; }
    // Static because at() is static: the handlers hold no pointer to the application, so they do
    // not depend on which instance is alive.
    static inline bool launched_ = false;
};

// The harness builds the application itself through makeApp, so the ListeningApp constructor runs
// when the harness calls for it, not here. The other options keep their defaults, and a test may
// change them on the returned copy.
HarnessOptions listeningOptions() {
    HarnessOptions o;
    o.makeApp = [] { return std::make_unique<ListeningApp>(); };
    return o;
}

// Runs script text against a fresh game each time. The last runner stays alive after run(), so a
// test can go on to inspect or advance its harness.
class Driver : public ::testing::Test {
  protected:
    // The runner goes first, so its harness has ended before the hooks it may use and the files
    // under dir are taken away. Resetting the hooks matters beyond this test: they hold lambdas
    // that refer to locals of the test body, which are already gone here. Removing a folder that
    // was not created does nothing.
    void TearDown() override {
        runner.reset();
        gameHooks() = GameHooks();
        fs::remove_all(dir);
    }
    // Returns the script's exit code and leaves its output in out and err, which are emptied first
    // so that messages belong to this run alone. The assignment builds the new runner, then
    // destroys the old one, and the script starts after both; this order matters because two
    // harnesses cannot be booted together. "s" is the script name that messages start with, as in
    // "s:1: wait-until ...".
    int run(const std::string& text, HarnessOptions options = listeningOptions()) {
        out.str("");
        err.str("");
        runner = std::make_unique<ScriptRunner>(options);
        if (!scriptPath.empty()) runner->setScriptPath(scriptPath);
        return runner->runText(text, "s", out, err);
    }
    // Creates the parent folders first, since a stream cannot open "parts/one.txt" in a folder
    // that does not exist. The stream is a temporary, so the file is closed and complete when the
    // call returns.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }

    // The process id keeps test processes that run at the same time out of each other's files. The
    // folder itself is made by the tests that need it.
    fs::path dir = fs::temp_directory_path() / ("nursery-driver-" + std::to_string(::getpid()));
    std::string scriptPath;
    std::ostringstream out, err;
    std::unique_ptr<ScriptRunner> runner;
};

// Parsing alone is tested: no game runs, so the nodes, files and hooks named in the text need not
// exist.
TEST(DriverParse, EveryNewCommandParses) {
    const char* text = R"(java-answer getLanguage 2
java-missing getSDPictures
java-restore getSDPictures
java-send banner-loaded
java-send setAppList com.a,com.b
store-set yinsi_agree true
store-set launches 4
store-set name "two words"
store-set code 7 as text
today 2026-02-28
clock 2026-02-28 23:59:30
installed com.a,com.b
size 800x600
wait 1
wait-until box opacity == 255 max 2.5
hook daily 3
navigate 5
expect game dress.girl.hair == 3
expect game step missing
expect file pictures/a.png
expect file /tmp/x.png png-size == 10x20
expect file mail/a.eml text == "Subject"
expect music file == bg.mp3
expect music volume ~= 0.5
expect java order showSplash, onAllInit
expect title text == "two\nlines\tand a tab"
move +51,0
press yugang/pentou offset -20,10
drag box to +100,0
)";
    Script s;
    Script::Error e;
    ASSERT_TRUE(Script::parse(text, s, e)) << e.line << ": " << e.message;
    const auto& c = s.commands;
    // One command for each line, so c[i] is line i + 1 of the text. A line added in the middle
    // shifts every index after it.
    ASSERT_EQ(c.size(), 29u);
    EXPECT_EQ(c[0].kind, Kind::JavaAnswer);
    EXPECT_EQ(c[0].extra, "2");
    EXPECT_EQ(c[3].kind, Kind::JavaSend);
    EXPECT_EQ(c[3].text, "onBannerSuccess");  // the short name stands for the Java one
    EXPECT_EQ(c[4].extra, "com.a,com.b");
    // An unmarked value gets its kind from its looks: true is a Bool and 4 a Number. `as text`
    // overrides that, which is why the 7 in c[8] is Text.
    EXPECT_EQ(c[5].value.kind, Value::Kind::Bool);
    EXPECT_EQ(c[6].value.kind, Value::Kind::Number);
    EXPECT_EQ(c[7].value.text, "two words");
    EXPECT_EQ(c[8].value.kind, Value::Kind::Text);
    EXPECT_EQ(c[11].kind, Kind::Installed);
    // Set-up commands do not end the settings: a size may still follow.
    EXPECT_EQ(c[12].kind, Kind::Size);
    // `today` stands for noon of its day, while `clock` keeps the exact second. The expected
    // values go through localTime as well, so the test holds in whatever time zone the machine
    // uses.
    double noon = 0, late = 0;
    ASSERT_TRUE(sprout::WallClock::localTime(2026, 2, 28, 12, 0, 0, noon));
    ASSERT_TRUE(sprout::WallClock::localTime(2026, 2, 28, 23, 59, 30, late));
    EXPECT_EQ(c[9].number, noon);
    EXPECT_EQ(c[10].number, late);
    // The command is split in two: the limit after `max` goes into number, and the condition is an
    // ordinary expectation with the node "box" and the reading "opacity".
    EXPECT_EQ(c[14].kind, Kind::WaitUntil);
    EXPECT_EQ(c[14].number, 2.5);
    EXPECT_EQ(c[14].expect.name, "box");
    EXPECT_EQ(c[14].expect.reading, "opacity");
    EXPECT_EQ(c[15].args, (std::vector<std::string>{"3"}));
    EXPECT_EQ(c[17].expect.subject, Expectation::Subject::Game);
    // `missing` has no reading of its own; it is stored under "exists".
    EXPECT_EQ(c[18].expect.reading, "exists");
    EXPECT_EQ(c[20].expect.reading, "png-size");
    // The size stays the text "10x20" at this stage.
    EXPECT_EQ(c[20].expect.want.text, "10x20");
    EXPECT_EQ(c[22].expect.subject, Expectation::Subject::Music);
    EXPECT_EQ(c[24].expect.order, (std::vector<std::string>{"showSplash", "onAllInit"}));
    // The script is a raw string, so the parser receives a backslash followed by n or t. Turning
    // these into a real newline and tab is the parser's work.
    EXPECT_EQ(c[25].expect.want.text, "two\nlines\tand a tab");
    // A leading plus means the point is counted from where the finger last was, so there is an
    // offset but no node path.
    EXPECT_TRUE(c[26].target.fromFinger);
    EXPECT_EQ(*c[26].target.offset, sprout::Vec2(51, 0));
    EXPECT_EQ(c[27].target.path, "yugang/pentou");
    // Here the offset belongs to a node path, and the two are kept apart until the node can be
    // looked up.
    EXPECT_EQ(*c[27].target.offset, sprout::Vec2(-20, 10));
    EXPECT_TRUE(c[28].to.fromFinger);
}

// Each bad line is refused while parsing, with a message that quotes or names the faulty part.
TEST(DriverParse, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The messages are fragments, so wording around them may change. Dates are checked against the
    // calendar and not just the pattern: 2026-02-30 is well formed but refused. A limit of 0 is a
    // number but still refused, because it must be greater than 0.
    const Case cases[] = {
        {"java-answer getLanguage", "missing the answer"},
        {"java-send banner-exploded", "unknown callback \"banner-exploded\" (one of: setAppList"},
        {"store-set launches 1.5", "the store holds whole numbers, not \"1.5\""},
        {"store-set flag maybe as bool", "\"maybe\" is not true or false"},
        {"store-set n 3 as float", "unknown type \"float\""},
        {"today 2026-02-30", "not a date (YYYY-MM-DD): \"2026-02-30\""},
        {"today tomorrow", "not a date"},
        {"clock 2026-02-28 25:00", "not a date and time (YYYY-MM-DD HH:MM[:SS])"},
        {"clock 2026-02-28", "missing a time"},
        {"wait-until box exists", "wait-until needs a limit"},
        {"wait-until box exists max soon", "the limit must be a number, not \"soon\""},
        {"wait-until box exists max 0", "the limit must be > 0"},
        {"wait-until box blurry max 1", "unknown reading \"blurry\""},
        {"hook", "missing a hook name"},
        {"navigate map", "the screen must be a number, not \"map\""},
        {"expect file a.png == 3", "expect file needs exists, missing, png-size, bytes or text"},
        {"expect game", "missing a name after the subject"},
        {"expect music loud", "unknown reading \"loud\" here"},
        {"expect java order a,,b", "an empty name in the order"},
        {"move +5", "\"+5\" is not an offset like +51,0"},
        {"tap 1,1 offset 2,2", "\"offset\" goes after a node path"},
        {"tap box offset 2", "the offset must be DX,DY, not \"2\""},
        {"include", "include takes one file"},
        {"include /nowhere/at/all.txt", "cannot read \"/nowhere/at/all.txt\""},
        {"include /", "cannot read \"/\""},  // a directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Script s;
        Script::Error e;
        EXPECT_FALSE(Script::parse(std::string("wait 1\n") + c.line, s, e));
        EXPECT_EQ(e.line, 2);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

// Each include is resolved against the folder of the file that contains it: `include two.txt`
// inside parts/one.txt means parts/two.txt.
TEST_F(Driver, IncludesAreReadInPlaceRelativeToTheIncludingScript) {
    write("top.txt", "wait 0.1\ninclude parts/one.txt\necho back in top\n");
    write("parts/one.txt", "echo in one\ninclude two.txt\n");
    write("parts/two.txt", "# the second\nexpect box exists\nexpect box opacity == 1\n");
    // runFile is used in place of run(), since it gives the script a folder from which its
    // includes can be found.
    runner = std::make_unique<ScriptRunner>(listeningOptions());
    EXPECT_EQ(runner->runFile((dir / "top.txt").string(), out, err), ScriptRunner::kFailed);
    EXPECT_NE(out.str().find("in one\n"), std::string::npos) << out.str();
    // A failure names the included file (as the top script sees it) and its own line.
    std::string want = (dir / "parts/two.txt").lexically_normal().string() +
                       ":3: expect box opacity == 1: saw 255";
    EXPECT_NE(err.str().find(want), std::string::npos) << err.str();

    // A mistake in an included file names it too; a file including itself is refused.
    write("bad.txt", "include parts/worse.txt\n");
    write("parts/worse.txt", "wait 1\nwat 2\n");
    Script s;
    Script::Error e;
    EXPECT_FALSE(Script::parseFile((dir / "bad.txt").string(), s, e));
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.file, (dir / "parts/worse.txt").lexically_normal().string());
    // The loop comes back as parts/../loop.txt, a different spelling of the starting path, and
    // must still be recognised as the same file.
    write("loop.txt", "include parts/back.txt\n");
    write("parts/back.txt", "include ../loop.txt\n");
    EXPECT_FALSE(Script::parseFile((dir / "loop.txt").string(), s, e));
    EXPECT_NE(e.message.find("includes itself"), std::string::npos) << e.message;
    // Settings stay before everything else across includes.
    write("late.txt", "wait 1\ninclude parts/setting.txt\n");
    // `seed` would be fine as the first line of a script. It is refused because the `wait 1` in
    // late.txt has already ended the settings, and an include does not begin a new round of them.
    write("parts/setting.txt", "seed 3\n");
    EXPECT_FALSE(Script::parseFile((dir / "late.txt").string(), s, e));
    EXPECT_NE(e.message.find("is a setting"), std::string::npos);
}

TEST_F(Driver, JavaAnswersMissingMethodsAndCallbacks) {
    std::string script = R"(java-answer getLanguage 5
java-missing getBannerHeight
java-send banner-loaded
installed com.a,com.b
frames 1
java-answer getSDPictures {data}/shot.png
java-send interstitial-closed
frames 2
java-missing getLanguage
)";
    // `frames 1` is the first command that needs the game, so the four lines before it take effect
    // ahead of launch. The callback sent after it arrives at the start of the second frame, when
    // one frame has been counted, hence "@1".
    ASSERT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    // nullopt means the Java side has no such method, which differs from a method that answers
    // with an empty string.
    EXPECT_EQ(sprout::JavaBridge::callStaticStringMethod("getBannerHeight"), std::nullopt);
    // The later java-missing replaces the answer 5 given at the top of the script.
    EXPECT_EQ(sprout::JavaBridge::callStaticStringMethod("getLanguage"), std::nullopt);
    // {data} in an answer is replaced by the harness's data folder, whose path already ends in a
    // slash.
    EXPECT_EQ(sprout::JavaBridge::callStaticStringMethod("getSDPictures").value_or("?"),
              runner->harness()->dataDir() + "shot.png");
    // Sent before the first command, the callbacks arrive before launch, in the order sent;
    // later ones at the start of the next frame.
    EXPECT_EQ(javaSeen().events, (std::vector<std::string>{"banner-loaded", "apps:com.a,com.b",
                                                           "launched", "interstitial-closed@1"}));

    // An answer set before launch is what the game reads at launch.
    ASSERT_EQ(run("java-answer getLanguage 7\nframes 1\n"), ScriptRunner::kPassed);
    EXPECT_EQ(sprout::JavaBridge::callStaticStringMethod("getLanguage").value_or("?"), "7");
    // The test host answers "" by default and keeps the calls in order.
    ASSERT_EQ(run("expect java order showBanner, onCommon\n"), ScriptRunner::kPassed) << err.str();
    // The names must be met one after the other. Once onCommon is found, no showBanner follows it,
    // so the second name is the one reported.
    EXPECT_EQ(run("expect java order onCommon, showBanner\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("\"showBanner\" not seen in order; saw: showBanner, onCommon"),
              std::string::npos)
        << err.str();
}

TEST_F(Driver, StoreValuesBeforeTheGameStartsAndDuringTheRun) {
    // The first `expect` starts the game, so the three values above it are in the store at launch.
    // The game adds one launch to the stored count, giving 41 + 1 = 42. The last store-set comes
    // while the game runs and is seen by the very next line.
    std::string script = R"(store-set launches 41
store-set agreed true
store-set name "a b"
expect store launches == 42
expect store agreed == true
expect store name == "a b"
store-set agreed false
expect store agreed == false
)";
    EXPECT_EQ(run(script), ScriptRunner::kPassed) << err.str();
}

TEST_F(Driver, TheClockIsSetBeforeLaunchAndMovesWithTheFrames) {
    // One frame is a sixtieth of a second, so the clock is still short of midnight and the day is
    // still the 1st.
    ASSERT_EQ(run("clock 2026-03-01 23:59:59\nframes 1\n"), ScriptRunner::kPassed) << err.str();
    EXPECT_TRUE(sprout::WallClock::isSet());
    EXPECT_EQ(sprout::WallClock::localNow().tm_mday, 1);
    // 23:59:59 plus one frame plus one second is just past midnight, so the day becomes 2. The
    // month reads 2 because tm_mon counts from 0, which makes it March.
    runner->harness()->advanceSeconds(1.0);
    EXPECT_EQ(sprout::WallClock::localNow().tm_mday, 2);
    EXPECT_EQ(sprout::WallClock::localNow().tm_mon, 2);
    // `today` during the run changes the date at once.
    runner->harness()->setClock(0);
    // No frame runs between setting and reading, so the value comes back exactly.
    EXPECT_EQ(sprout::WallClock::now(), 0);
    runner.reset();
    // The harness gives the system clock back when it goes.
    EXPECT_FALSE(sprout::WallClock::isSet());
    // The two clocks are read at slightly different moments, so a difference of up to two seconds
    // is accepted.
    EXPECT_LE(std::abs(sprout::WallClock::now() - std::time(nullptr)), 2);
}

TEST_F(Driver, FilesInTheDataFolderOrAnywhere) {
    // The folder must exist before the run, because note.txt is put there for the script to find.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/note.txt") << "Subject: hello";
    std::string shot = (dir / "shot.png").string();
    // A bare name such as note.txt is looked up in the data folder, while the screenshot is given
    // by its full path outside it. "Subject: hello" is 8 + 1 + 5 = 14 bytes, and the picture is as
    // large as the 320x200 window set below.
    std::string script = "data " + (dir / "data").string() + "\nframes 1\nscreenshot " + shot +
                         "\nexpect file note.txt exists\nexpect file other.txt missing\n"
                         "expect file note.txt text == \"Subject: hello\"\n"
                         "expect file note.txt bytes == 14\n"
                         "expect file " +
                         shot + " png-size == 320x200\n";
    EXPECT_EQ(run(script,
                  [] {
                      HarnessOptions o = listeningOptions();
                      o.windowSize = {320, 200};
                      return o;
                  }()),
              ScriptRunner::kPassed)
        << err.str();
    // This run has no `data` line, so it gets a data folder of its own without note.txt. The
    // failure is therefore about the missing file and not about its size.
    EXPECT_EQ(run("expect file note.txt png-size == 1x1\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("there is no file"), std::string::npos) << err.str();
}

TEST_F(Driver, WaitUntilEndsAsSoonAsItHoldsAndFailsAtItsLimit) {
    // The spinner moves 10 points a second from x = 0.
    ASSERT_EQ(run("wait-until spinner x >= 5 max 3\n"), ScriptRunner::kPassed) << err.str();
    // 5 points at 10 points a second take 0.5 s, which is 30 frames at 60 a second; the other 2.5
    // s of the limit are not used.
    EXPECT_EQ(runner->harness()->framesRun(), 30u);
    ASSERT_EQ(run("wait-until spinner exists max 3\n"), ScriptRunner::kPassed);
    EXPECT_EQ(runner->harness()->framesRun(), 0u);  // held before any frame
    EXPECT_EQ(run("wait-until spinner x >= 50 max 0.5\n"), ScriptRunner::kFailed);
    // The limit of 0.5 s is also 30 frames. The spinner has reached x = 5 by then, which is the
    // value the message reports.
    EXPECT_EQ(runner->harness()->framesRun(), 30u);
    EXPECT_NE(err.str().find("s:1: wait-until spinner x >= 50 max 0.5: still not so after 0.5 s: "
                             "saw 5"),
              std::string::npos)
        << err.str();
    // The in-process form.
    runner.reset();
    // The runner above had to go first, because its harness was still booted and a second one
    // would be refused.
    Harness h(listeningOptions());
    h.boot();
    // The condition is tried again after each frame, so the wait stops on frame 7 of the 60 that
    // one second allows.
    EXPECT_TRUE(h.waitUntil([&] { return h.framesRun() == 7; }, 1.0));
    EXPECT_EQ(h.framesRun(), 7u);
    EXPECT_FALSE(h.waitUntil([] { return false; }, 0.1));
}

TEST_F(Driver, GameKeysAndHooks) {
    // The pretend game's state. The hooks below refer to these locals directly, so a change made
    // by one hook is visible to the others and lasts across the runs in this test.
    std::map<std::string, std::string> keys = {{"dress.girl.hair", "3"}, {"popup.open", "false"}};
    std::vector<std::string> calls;
    int lateReads = 0;  // "late" exists from its third reading on, as a key a screen adds later
    // Returning false says that the key does not exist at this moment, which `expect game ...
    // missing` accepts. For "late", the wait-until has to take the first two refusals as not yet
    // true and go on asking.
    gameHooks().readGameKey = [&](const std::string& k, std::string& v) {
        if (k == "late") {
            if (++lateReads < 3) return false;
            v = "1";
            return true;
        }
        auto it = keys.find(k);
        if (it == keys.end()) return false;
        v = it->second;
        return true;
    };
    // Supplies the names for the "its keys:" part of a failure message. They come out in
    // alphabetical order because keys is a map.
    gameHooks().listGameKeys = [&] {
        std::vector<GameEntry> out;
        for (auto& [k, v] : keys)
            out.push_back({k, "", ""});
        return out;
    };
    // Gives only the reason for a refusal. The runner puts "hook party: " in front, and for a
    // wrong argument adds the usage it builds from listHooks, as in "(usage: hook reward N)".
    gameHooks().runHook = [&](const std::string& name, const std::vector<std::string>& args,
                              std::string& error) {
        if (name != "reward") {
            error = "the game has no hook \"" + name + "\"";
            return false;
        }
        if (args.size() != 1) {
            error = "takes one number";
            return false;
        }
        calls.push_back(args[0]);
        // Makes the hook's effect readable as a game key, so the script can see reward go from
        // missing to 2.
        keys["reward"] = args[0];
        return true;
    };
    gameHooks().listHooks = [] { return std::vector<GameEntry>{{"reward", "N", "a reward"}}; };
    std::vector<int> navigated;
    gameHooks().navigate = [&](int n) { navigated.push_back(n); };

    std::string script = R"(expect game dress.girl.hair == 3
expect game popup.open == false
expect game reward missing
hook reward 2
expect game reward == 2
wait-until game late == 1 max 1
expect game reward exists
navigate 5
)";
    EXPECT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    // Arguments reach the hook as text; turning them into numbers is left to the hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"2"}));
    EXPECT_EQ(navigated, (std::vector<int>{5}));

    struct Case {
        const char* line;
        const char* message;
    };
    // The list fragment stops after popup.open without a closing bracket, because the run above
    // has added "reward" to the keys.
    const Case cases[] = {
        {"expect game dress.girl.hair == 4", "saw \"3\""},
        {"expect game step == 1",
         "the game has no key \"step\" now (its keys: dress.girl.hair, popup.open"},
        {"hook reward", "hook reward: takes one number (usage: hook reward N)"},
        {"hook party", "hook party: the game has no hook \"party\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(run(c.line), ScriptRunner::kFailed);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(Driver, TouchesRelativeToANodeOrTheLastPoint) {
    // The box's centre is (200, 300), the pad's (650, 200).
    std::string script = R"(press box offset -20,10
move +5,-5
release +1,1
press pad
move +10,0
release
drag pad to +50,20 over 0.1 in 2 moves
)";
    // The box starts at (200 - 20, 300 + 10) = (180, 310). Each plus is then counted from the
    // finger's last point: +5,-5 gives (185, 305) and +1,1 gives (186, 306).
    ASSERT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    EXPECT_EQ(seen().of("box", "began").at(0).at, sprout::Vec2(180, 310));
    EXPECT_EQ(seen().of("box", "moved").at(0).at, sprout::Vec2(185, 305));
    EXPECT_EQ(seen().of("box", "ended").at(0).at, sprout::Vec2(186, 306));
    EXPECT_EQ(seen().of("pad", "moved").at(0).at, sprout::Vec2(660, 200));
    // The pad was released twice, so back() picks the drag's end. Its target is counted from where
    // the drag began: (650 + 50, 200 + 20).
    EXPECT_EQ(seen().of("pad", "ended").back().at, sprout::Vec2(700, 220));
    // A new run starts with no last point for the finger, so there is nothing to count the offset
    // from.
    EXPECT_EQ(run("move +1,1\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("finger 0 has not touched anything yet"), std::string::npos)
        << err.str();
}

TEST_F(Driver, NodesByTypeOrClass) {
    // The type name is matched without regard to case, as sprite and Sprite show. An index counts
    // from 0 among the matches, so row/type:node[2] is the third item, the one with tag 12.
    std::string script = R"(expect type:sprite exists
expect type:Sprite name == box
expect type:loadingbar name == bar
expect row/type:node[2] tag == 12
expect /root/type:text text == Hello
expect type:menuitemimage class == MenuItemImage
expect type:nodegrid missing
expect box class == Sprite
)";
    EXPECT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    EXPECT_EQ(run("expect type:layer/type:nothing exists\n"), ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("step 2 \"type:nothing\" not found under \"type:layer\""),
              std::string::npos)
        << err.str();
    Script s;
    Script::Error e;
    // An empty type is refused while parsing, before a game is needed.
    EXPECT_FALSE(Script::parse("tap type:", s, e));
    EXPECT_NE(e.message.find("say which type after \"type:\""), std::string::npos) << e.message;
    ASSERT_TRUE(Script::parse("screenshot a.png label \"Bath: foam\"", s, e)) << e.message;
    EXPECT_EQ(s.commands[0].extra, "Bath: foam");
}

TEST_F(Driver, MusicAndItsVolume) {
    // The test application starts its looping tune at launch, so no command has to start it. The
    // last line leaves out the reading and compares the file name.
    EXPECT_EQ(run("expect music playing\nexpect music looping\nexpect music file == tune.mp3\n"
                  "expect music volume == 1\nexpect music == tune.mp3\n"),
              ScriptRunner::kPassed)
        << err.str();
    EXPECT_EQ(run("expect music file == other.mp3\n"), ScriptRunner::kFailed);
}

}  // namespace
}  // namespace harness::testing
