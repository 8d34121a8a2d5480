// The script language: parsing with line numbers, the runner's exit codes and messages, and
// every command against the test application.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/harness/TestApp.h"
#include "tools/harness/Script.h"
#include "tools/harness/ScriptRunner.h"

namespace harness::testing {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

TEST(ScriptWords, QuotesKeepBlanks) {
    std::vector<std::string> w;
    std::vector<bool> q;
    std::string error;
    ASSERT_TRUE(splitWords(R"(expect  "a b" == "say \"hi\"" x\y)", w, q, error));
    // The words are expect, a b, ==, say "hi" and x\y; the two blanks after expect separate like
    // one. The flags in `q` share the index of the words in `w`.
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[1], "a b");
    EXPECT_TRUE(q[1]);
    EXPECT_EQ(w[3], "say \"hi\"");
    // Outside quotes a backslash is an ordinary character, while inside them it escapes the quote
    // after it.
    EXPECT_EQ(w[4], "x\\y");
    EXPECT_FALSE(q[4]);
    EXPECT_FALSE(splitWords(R"(echo "open)", w, q, error));
}

TEST(ScriptParse, GoodLines) {
    const char* text = R"(# settings first
size 2340x1080
safe-left 80
seed 42
standin

wait 1.5
frames 3
tap box
tap 10,20 finger 2
press "row/item[1]"
move 5.5,6
release
release 1,1 finger 1
drag box to pad over 0.5 in 4 moves
drag 1,2 to 3,4
long-press box 2
key back
expect yugang/paomo opacity >= 250
expect box missing
expect box not shown
expect screen == 3
expect store yinsi_agree == true
expect store has_pingfen missing
expect sound click_btn.mp3 played
expect sound bg.mp3 count >= 2
expect java showBanner == 2
expect java onApp arg == "com.x"
expect http /port/api/appList?type=1 requested
expect log "http fail" not seen
expect box position in 0,0..10,10
fault /port/api/protocal status:500
screenshot shot.png
dump tree.json row
echo all   done
restart
)";
    Script s;
    Script::Error e;
    ASSERT_TRUE(Script::parse(text, s, e)) << e.line << ": " << e.message;
    ASSERT_EQ(s.commands.size(), 34u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, Kind::Size);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].size, sprout::Size(2340, 1080));
    EXPECT_EQ(c[1].number, 80);
    EXPECT_EQ(c[2].number, 42);
    EXPECT_EQ(c[4].kind, Kind::Wait);
    EXPECT_EQ(c[4].line, 7);
    EXPECT_EQ(c[4].number, 1.5);
    EXPECT_EQ(c[6].target.path, "box");
    // A target is either a point or a path. This is an ASSERT because the next check dereferences
    // the point.
    ASSERT_TRUE(c[7].target.point);
    EXPECT_EQ(*c[7].target.point, sprout::Vec2(10, 20));
    EXPECT_EQ(c[7].finger, 2);
    EXPECT_EQ(c[8].target.path, "row/item[1]");
    // A `release` may stand alone or name a place. The flag tells the two apart, since both are
    // valid.
    EXPECT_FALSE(c[10].hasTarget);
    EXPECT_TRUE(c[11].hasTarget);
    EXPECT_EQ(c[11].finger, 1);
    EXPECT_EQ(c[12].kind, Kind::Drag);
    EXPECT_EQ(c[12].to.path, "pad");
    EXPECT_EQ(c[12].number, 0.5);
    EXPECT_EQ(c[12].moves, 4);
    EXPECT_EQ(c[13].number, 0.3);  // default drag time
    EXPECT_EQ(c[13].moves, 10);
    // For a long press `number` is the time held, as it is the duration for a drag and the value
    // for settings such as `seed`.
    EXPECT_EQ(c[14].number, 2);
    EXPECT_EQ(c[15].kind, Kind::Key);

    const Expectation& opacity = c[16].expect;
    EXPECT_EQ(opacity.subject, Expectation::Subject::Node);
    EXPECT_EQ(opacity.name, "yugang/paomo");
    EXPECT_EQ(opacity.reading, "opacity");
    EXPECT_EQ(opacity.op, Op::Ge);
    EXPECT_EQ(opacity.want.number, 250);
    // "missing" is exists == false; "not shown" is shown == false.
    EXPECT_EQ(c[17].expect.reading, "exists");
    EXPECT_FALSE(c[17].expect.want.flag);
    EXPECT_EQ(c[18].expect.reading, "shown");
    EXPECT_FALSE(c[18].expect.want.flag);
    EXPECT_EQ(c[19].expect.subject, Expectation::Subject::Screen);
    EXPECT_EQ(c[20].expect.reading, "value");
    // With a comparison and no reading, a store key gives its value, while sounds, Java calls and
    // the like have readings of their own.
    EXPECT_EQ(c[21].expect.reading, "exists");
    EXPECT_FALSE(c[21].expect.want.flag);
    EXPECT_EQ(c[22].expect.reading, "played");
    EXPECT_EQ(c[23].expect.reading, "count");
    EXPECT_EQ(c[24].expect.reading, "count");  // a comparison with no reading counts the calls
    EXPECT_EQ(c[25].expect.want.text, "com.x");
    // The query belongs to the name, so a request is told apart by its parameters as well as by
    // its path.
    EXPECT_EQ(c[26].expect.name, "/port/api/appList?type=1");
    EXPECT_EQ(c[27].expect.name, "http fail");
    EXPECT_FALSE(c[27].expect.want.flag);
    // For a range the low end is in `want` and the high end in `high`; the other operators use
    // `want` alone.
    EXPECT_EQ(c[28].expect.op, Op::In);
    EXPECT_EQ(c[28].expect.high.point, sprout::Vec2(10, 10));
    EXPECT_EQ(c[29].extra, "status:500");
    EXPECT_EQ(c[31].extra, "row");
    // The text is put together from the split words with single blanks, so the three blanks in the
    // script become one.
    EXPECT_EQ(c[32].text, "all done");
    EXPECT_EQ(c[33].kind, Kind::Restart);
}

// A script that must not parse, the line its error must name, and a fragment of the message, so
// the wording around the fragment is free to change.
struct BadLine {
    const char* text;
    int line;
    const char* message;
};

TEST(ScriptParse, AByteOrderMarkIsSkipped) {
    Script s;
    Script::Error e;
    // Left in place, the mark would become part of the first word and make it an unknown command.
    // The last escape ends before the "w" because that is no hex digit; a command starting with a
    // letter from a to f would be swallowed into it, so split the literal if you change the word.
    ASSERT_TRUE(Script::parse("\xEF\xBB\xBFwait 1\n", s, e)) << e.message;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
}

TEST(ScriptParse, BadLinesNameTheirLine) {
    const BadLine cases[] = {
        {"jump box", 1, "unknown command \"jump\""},
        {"# c\n\nwait 1\nwait soon", 4, "the time must be a number, not \"soon\""},
        {"wait -1", 1, "the time must be >= 0"},
        {"wait 1e300", 1, "the time must be at most 86400 seconds, not 1e300"},
        {"wait inf", 1, "the time must be a number"},
        {"frames 3e9", 1, "whole number"},
        {"wait-until screen == 3 max 1e9", 1, "at most 86400"},
        {"", 1, "no commands"},
        {"# a comment\n\n   \n", 1, "no commands"},
        {"frames 1.5", 1, "whole number"},
        {"size 1024", 1, "WxH"},
        {"size 0x768", 1, "WxH"},
        {"size watch", 1, "tablet, tablet-hd or phone"},
        {"tap", 1, "missing where"},
        {"tap a//b", 1, "empty step"},
        {"tap 12", 1, "neither a point"},
        {"tap box finger x", 1, "the finger must be a number"},
        {"drag box pad", 1, "a drag needs \"to\""},
        {"drag box to pad in 3", 1, "in N moves"},
        {"key home", 1, "unknown key \"home\""},
        {"screen map", 1, "the screen must be a number"},
        {"expect box", 1, "say what to read"},
        {"expect box flavour", 1, "unknown reading \"flavour\""},
        {"expect box opacity", 1, "needs a comparison"},
        {"expect box opacity =< 3", 1, "not a comparison"},
        {"expect box opacity ==", 1, "missing a value"},
        {"expect box opacity == 3 4", 1, "unexpected \"4\""},
        {"expect box opacity in 3", 1, "range LOW..HIGH"},
        {"expect box opacity in a..b", 1, "two numbers"},
        {"expect box not opacity == 3", 1, "\"not\" goes only with"},
        {"expect screen", 1, "needs a comparison"},
        {"expect sound x.mp3 loud", 1, "unknown reading \"loud\""},
        {"expect http /x requested", 1, "needs the stand-in"},
        {"fault /x hang", 1, "needs the stand-in"},
        {"standin\nfault /x sometimes", 2, "unknown fault"},
        {"wait 1\nsize 10x10", 2, "settings come before"},
        {"echo \"unclosed", 1, "quote is not closed"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        Script s;
        Script::Error e;
        ASSERT_FALSE(Script::parse(c.text, s, e));
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}

TEST(ScriptParse, WindowSizes) {
    struct Case {
        const char* text;
        bool ok;
        sprout::Size size;
    };
    const Case cases[] = {{"1024x768", true, {1024, 768}},
                          {"tablet", true, {1024, 768}},
                          {"tablet-hd", true, {2048, 1536}},
                          {"phone", true, {2340, 1080}},
                          {"2340x1080", true, {2340, 1080}},
                          {"x768", false, {}},
                          {"1024x", false, {}},
                          {"1024x-5", false, {}},
                          {"10.5x3", false, {}},
                          {"", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sprout::Size s;
        EXPECT_EQ(parseWindowSize(c.text, s), c.ok);
        // The size is compared just for texts that parse; for the rest the test asks nothing of
        // what is left in it.
        if (c.ok) {
            EXPECT_EQ(s, c.size);
        }
    }
}

TEST(ScriptValues, Comparisons) {
    struct Case {
        Value seen;
        const char* op;
        const char* want;
        bool quoted;
        bool holds;
    };
    // The near misses pin the tolerances. With == a difference of 0.005 passes and 0.1 does not.
    // With ~= a difference of 0.1 passes and 2 does not, and for points 0.5 passes and 1.5 does
    // not.
    const Case cases[] = {
        {Value::of(255), "==", "255", false, true},
        {Value::of(254.995), "==", "255", false, true},
        {Value::of(254.9), "==", "255", false, false},
        {Value::of(254.9), "~=", "255", false, true},
        {Value::of(253), "~=", "255", false, false},
        {Value::of(1), ">=", "250", false, false},
        {Value::of(250), ">=", "250", false, true},
        {Value::of(250), ">", "250", false, false},
        {Value::of(3), "<", "4", false, true},
        {Value::of(3), "!=", "4", false, true},
        {Value::of(true), "==", "true", false, true},
        {Value::of(true), "==", "1", false, true},
        {Value::of(false), "!=", "true", false, true},
        {Value::of("1"), "==", "1", false, true},  // store text read as a number
        {Value::of("1"), "==", "true", false, true},
        {Value::of("abc"), "==", "abc", true, true},
        {Value::of("abc"), "!=", "abd", false, true},
        {Value::of(sprout::Vec2(1, 2)), "==", "1,2", false, true},
        {Value::of(sprout::Vec2(1, 2.5f)), "~=", "1,2", false, true},
        {Value::of(sprout::Vec2(1, 3.5f)), "~=", "1,2", false, false},
        {Value::of(sprout::Vec2(1, 2)), "!=", "1,3", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen.describe() + " " + c.op + " " + c.want);
        // Left unset here and filled by parseOp, so the ASSERT must come before its use.
        Op op;
        ASSERT_TRUE(parseOp(c.op, op));
        bool holds = false;
        std::string why;
        // The return value says whether the two values can be compared at all, and `holds` gives
        // the answer. The wanted value goes through Value::parse, as text with its quoted flag, so
        // type conversion is tested too. The empty Value stands where a range has its high end.
        ASSERT_TRUE(compare(c.seen, op, Value::parse(c.want, c.quoted), Value(), holds, why))
            << why;
        EXPECT_EQ(holds, c.holds);
    }
    bool holds;
    std::string why;
    // These pairs have no answer, so compare itself returns false: a point against a number, an
    // order between texts or between flags, and a value that is not there.
    EXPECT_FALSE(compare(Value::of(sprout::Vec2(1, 2)), Op::Eq, Value::of(3), Value(), holds, why));
    EXPECT_FALSE(compare(Value::of("abc"), Op::Lt, Value::of("abd"), Value(), holds, why));
    EXPECT_FALSE(compare(Value::of(true), Op::Gt, Value::of(false), Value(), holds, why));
    EXPECT_FALSE(compare(Value::none(), Op::Eq, Value::of(1), Value(), holds, why));
    ASSERT_TRUE(compare(Value::of(252), Op::In, Value::of(250), Value::of(255), holds, why));
    EXPECT_TRUE(holds);
    // Lying outside the range is an answer and not an error: compare returns true and `holds` is
    // false.
    ASSERT_TRUE(compare(Value::of(249), Op::In, Value::of(250), Value::of(255), holds, why));
    EXPECT_FALSE(holds);
}

// Runs a script text against the test application and keeps its output, its errors and the runner,
// so a test can look at all three afterwards.
class ScriptRun : public ::testing::Test {
  protected:
    int run(const std::string& text) {
        // The streams are shared by all runs of a test, and clearing them leaves the text of the
        // latest one for the checks.
        out.str("");
        err.str("");
        // The assignment destroys the runner of the previous run before the new script starts, so
        // a test that loops over scripts has one at a time.
        runner = std::make_unique<ScriptRunner>(testOptions());
        return runner->runText(text, "s", out, err);
    }
    std::ostringstream out, err;
    // Declared after the streams it is given, so it is destroyed before them.
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRun, EveryCommandAgainstTheTestApp) {
    std::string dir =
        (fs::temp_directory_path() / ("nursery-script-run-" + std::to_string(getpid()))).string();
    // Clears what a killed run with the same process id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The raw string is cut in two at `dump` to put the folder in. The expectations come before
    // the touches, so they see the application as it starts, half a second in.
    std::string script = R"(size 1024x768
safe-left 20
seed 5
wait 0.5
expect box exists
expect nothing missing
expect inner visible
expect inner not shown
expect veiled hidden
expect box opacity == 255
expect spinner opacity in 120..130
expect spinner rotation ~= 30.4
expect box position == 200,300
expect row/item[1] world-position == 90,600
expect box picture == "box.png"
expect box type == sprite
expect spinner actions == 1
expect row children == 3
expect store launches == 1
expect store nothing missing
expect sound boot.mp3 played
expect sound boot.mp3 count == 1
expect sound tune.mp3 looping
expect sound other.mp3 not played
expect java showBanner called
expect java showBanner == 1
expect java onCommon arg == hello
expect java hideBanner not called
expect log "never said" count == 0
tap box
drag pad to 700,150 over 0.5 in 5 moves
long-press box 0.5
press box
press pad finger 1
move 600,150 finger 1
release finger 1
release
key back
dump )" + dir + R"(/tree.json row
echo finished
)";
    ASSERT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    EXPECT_NE(out.str().find("finished\n"), std::string::npos);
    // Settings count as commands: 3 settings, the wait, 25 expectations and the 11 commands from
    // `tap` to `echo` make 40.
    EXPECT_NE(out.str().find("s: passed (40 commands, 25 expectations)"), std::string::npos)
        << out.str();
    // One from the tap, one from the long press and one from the press.
    EXPECT_EQ(seen().of("box", "began").size(), 3u);
    // Five from the drag in 5 moves and one from the `move` command.
    EXPECT_EQ(seen().of("pad", "moved").size(), 6u);
    // `release finger 1` names no place, so the touch ends where the last `move` left it.
    EXPECT_EQ(seen().of("pad", "ended").back().at, sprout::Vec2(600, 150));
    EXPECT_EQ(seen().keys.size(), 1u);
    // The `safe-left 20` setting moves the left edge of the safe area in by that much.
    EXPECT_EQ(sprout::Director::getInstance()->getSafeAreaRect().origin.x, 20.f);

    std::ifstream f(dir + "/tree.json");
    std::stringstream json;
    json << f.rdbuf();
    rapidjson::Document doc;
    doc.Parse(json.str().c_str());
    // An ASSERT, because the checks below look up members that a failed parse would not have.
    ASSERT_FALSE(doc.HasParseError());
    // The word after the file name in `dump` picks the node to start from, so the root of the JSON
    // is `row`.
    EXPECT_STREQ(doc["name"].GetString(), "row");
    EXPECT_EQ(doc["children"].Size(), 3u);
    fs::remove_all(dir);
}

// A script, the exit code it must give (0 passed, 1 a command or expectation failed, 2 the script
// does not parse) and what it must print.
struct RunCase {
    const char* script;
    int code;
    const char* message;  // fragment of standard error
};

TEST_F(ScriptRun, ExitCodesAndMessages) {
    // An empty fragment is found in any text, so the passing case checks just the code. A missing
    // node is a plain false for `exists` but a failure for a reading such as opacity, and the
    // message then names the step of the path, counted from 1. The `screen` cases need both screen
    // hooks to be unset.
    const RunCase cases[] = {
        {"wait 1\nexpect box opacity == 255\n", 0, ""},
        {"wait 1\n\n# c\nexpect box opacity == 100\nexpect box exists", 1,
         "s:4: expect box opacity == 100: saw 255"},
        {"expect spinner opacity >= 250", 1, "s:1: expect spinner opacity >= 250: saw 128"},
        {"tap row/nothing", 1, "s:1: tap row/nothing: path \"row/nothing\": step 2 \"nothing\""},
        {"expect row/x exists", 1, "saw false (path \"row/x\": step 2 \"x\" not found"},
        {"expect nothing opacity == 1", 1, "step 1 \"nothing\" not found"},
        {"expect box missing", 1, "expect box missing: saw true"},
        {"expect box text == hi", 1, "\"box\" is a sprite, which has no text"},
        {"expect box position == 5", 1, "cannot compare: a point compares only with a point"},
        {"expect screen == 3", 1, "no screen reader"},
        {"expect store nothing == 3", 1, "the store has no key \"nothing\""},
        {"expect java onApp arg == x", 1, "no call of onApp with an argument"},
        {"expect sound boot.mp3 count == 2", 1, "saw 1"},
        {"release", 1, "finger 0 is not down"},
        {"screen 4", 1, "s:1: screen 4: screen: the game cannot be sent to a screen"},
        {"screenshot /dev/null/x.png", 1, "screenshot: cannot write /dev/null/x.png"},
        {"wait 1\nwat 2", 2, "s:2: unknown command \"wat\""},
        {"wait 1\nseed 3", 2, "s:2: \"seed\" is a setting"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.script);
        // EXPECT and not ASSERT, so one bad case does not hide those after it.
        EXPECT_EQ(run(c.script), c.code) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(ScriptRun, StopsAtTheFirstFailure) {
    EXPECT_EQ(run("expect box opacity == 1\ntap box\n"), ScriptRunner::kFailed);
    // The box would record the tap, so an empty list shows that the second line was not sent.
    EXPECT_TRUE(seen().touches.empty());
}

TEST_F(ScriptRun, RestartOnTheGivenDataFolder) {
    std::string dir =
        (fs::temp_directory_path() / ("nursery-script-restart-" + std::to_string(getpid())))
            .string();
    // The launch count is kept in the data folder, so the folder must be gone for the first
    // expectation to see 1. Each restart then starts the game again on the same folder and the
    // count goes to 2 and 3.
    fs::remove_all(dir);
    std::string script = "data " + dir +
                         "\nexpect store launches == 1\nrestart\nexpect store launches == 2\n"
                         "restart\nexpect store launches == 3\n";
    EXPECT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    // Ends the runner, and with it the game that uses the store, before the folder is looked at
    // and removed.
    runner.reset();
    EXPECT_TRUE(fs::exists(dir + "/store.sqlite"));
    fs::remove_all(dir);
}

TEST_F(ScriptRun, ScreenReaderFromTheGame) {
    // The hook is shared by the whole process and is cleared again before the check, since other
    // tests expect a game without a screen reader.
    gameHooks().readScreen = [] { return 7; };
    int code = run("expect screen == 7\nexpect screen in 5..9\n");
    gameHooks().readScreen = nullptr;
    EXPECT_EQ(code, ScriptRunner::kPassed) << err.str();
}

TEST_F(ScriptRun, ScreenCommandGoesThroughTheGame) {
    std::vector<int> asked;
    int current = 0;
    // Both lambdas refer to locals of this test, so the hooks must be cleared before it returns.
    // `screen 3` calls showScreen, which sets `current`, and the expectation reads it back through
    // readScreen.
    gameHooks().showScreen = [&](int n) {
        asked.push_back(n);
        current = n;
    };
    gameHooks().readScreen = [&] { return current; };
    int code = run("screen 3\nexpect screen == 3\nscreen 5\nexpect screen == 5\n");
    gameHooks().showScreen = nullptr;
    gameHooks().readScreen = nullptr;
    EXPECT_EQ(code, ScriptRunner::kPassed) << err.str();
    EXPECT_EQ(asked, (std::vector<int>{3, 5}));
}

TEST_F(ScriptRun, VerbosePrintsEachLine) {
    // Does not use run(), which would build a runner of its own, while setVerbose has to be called
    // before the text is run.
    runner = std::make_unique<ScriptRunner>(testOptions());
    runner->setVerbose(true);
    ASSERT_EQ(runner->runText("wait 0.1\n\nframes 2\n", "v", out, err), 0);
    // The number printed is the line in the script, so the skipped blank line shows as a jump from
    // 1 to 3.
    EXPECT_NE(out.str().find("v:1: wait 0.1\nv:3: frames 2\n"), std::string::npos) << out.str();
}

TEST_F(ScriptRun, StandinSeesRequests) {
    // The fault is set for a request that the script does not wait for, and the count must still
    // be 0. The test shows that the setting, the fault and the reading work together.
    std::string script = R"(standin
fault /port/api/appList?type=5 status:500
expect http /port/api/appList count == 0
)";
    EXPECT_EQ(run(script), ScriptRunner::kPassed) << err.str();
    ASSERT_NE(runner->harness(), nullptr);
    ASSERT_NE(runner->harness()->standin(), nullptr);
}

}  // namespace
}  // namespace harness::testing
