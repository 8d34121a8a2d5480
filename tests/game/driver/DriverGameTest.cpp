// Scripts against the whole game: every control of the shell is reachable by name, the Java
// side and the clock are set from a script, the game's own state is readable and its entry
// points callable, and a wait lets the network answer.
#include <sstream>

#include "engine/base/WallClock.h"
#include "game/framework/OrvoScriptHooks.h"
#include "tests/support/GameTest.h"
#include "tools/harness/ScriptRunner.h"

namespace {

class DriverGame : public gametest::GameTest {
  protected:
    int run(const std::string& text) {
        out.str("");
        err.str("");
        harness::HarnessOptions o;
        o.dataDir = dataDir;
        runner = std::make_unique<harness::ScriptRunner>(o);
        return runner->runText(text, "s", out, err);
    }
    void TearDown() override {
        runner.reset();
        GameTest::TearDown();
    }
    std::ostringstream out, err;
    std::unique_ptr<harness::ScriptRunner> runner;
};

TEST_F(DriverGame, EveryControlOfTheBarAndTheLayersHasAName) {
    std::string script = R"(store-set yinsi_agree true
wait 3.5
expect screen == 2
expect /OrvoMainLayer/HomeView exists
expect /OrvoButtonLayer hidden
expect /OrvoUiLayer exists
expect /OrvoEffectLayer/stars exists
navigate 3
wait 2.8
expect /OrvoMainLayer/MapView/ditu/step#2 shown
expect gear shown
expect map hidden
expect next hidden
expect home hidden
tap gear
wait 0.5
expect home shown
expect music_on shown
expect save shown
expect rate shown
expect gear_close shown
expect /OrvoButtonLayer/menu/collection_slot exists
expect /OrvoButtonLayer/menu/achievement_slot exists
tap music_on
wait 0.5
expect game sound.on == false
expect music_off shown
tap rate
expect java showCommon called
tap 512,384
wait 0.5
expect home hidden
hook next show
expect next shown
expect game bar.next == true
tap next
wait 2.8
expect screen == 3
)";
    EXPECT_EQ(run(script), harness::ScriptRunner::kPassed) << err.str();
}

TEST_F(DriverGame, TheJavaSideBeforeLaunchAndTheGamesOwnState) {
    std::string script = R"(store-set yinsi_agree true
installed com.maker.one,com.maker.two
java-answer getBannerHeight 100
frames 1
expect game apps.installed == "com.maker.one,com.maker.two"
expect game banner.loaded == false
java-send banner-loaded
frames 1
expect game banner.loaded == true
expect game bath.robe.girl == 1
expect game dress.girl.hair == 1
expect game popup.open == false
expect game screen == 1
expect __ads y == 115
)";
    EXPECT_EQ(run(script), harness::ScriptRunner::kPassed) << err.str();
}

TEST_F(DriverGame, TodayChangesTheDailyRewardsDateAndNothingElse) {
    std::string script = R"(store-set yinsi_agree true
today 2026-05-07
frames 1
expect game daily.time == 0
hook daily
expect game daily.time == 7
expect game daily.won == 1
expect store dailyTime == 7
hook daily
expect game daily.won == 1
today 2026-05-08
hook daily
expect game daily.won == "1,2"
expect game daily.time == 8
hook daily 40
)";
    EXPECT_EQ(run(script), harness::ScriptRunner::kFailed);
    EXPECT_NE(err.str().find("s:15: hook daily 40: hook daily: takes one day of the month, 1 to "
                             "31 (usage: hook daily [DAY])"),
              std::string::npos)
        << err.str() << out.str();
    // The harness gives the system clock back, and the game's frame time never followed it.
    runner.reset();
    EXPECT_FALSE(sprout::WallClock::isSet());
}

TEST_F(DriverGame, WaitUntilLetsTheDelayedPolicyArrive) {
    std::string script = R"(standin
fault /port/api/protocal delay:0.4
wait 0.8
tap di/yinsi_lianjie
frames 2
expect video_loading exists
wait-until video_loading missing max 10
expect info exists
)";
    EXPECT_EQ(run(script), harness::ScriptRunner::kPassed) << err.str();
}

TEST_F(DriverGame, KeysAndHooksAreListedAndAViewsKeysGoWithIt) {
    boot();
    std::vector<std::string> names;
    for (const auto& k : harness::gameHooks().listGameKeys())
        names.push_back(k.name);
    for (const char* key : {"apps.installed", "bath.robe.boy", "bath.robe.girl", "dress.boy.hair",
                            "dress.girl.hair", "dress.toy", "popup.open", "screen"})
        EXPECT_NE(std::find(names.begin(), names.end(), key), names.end()) << key;
    bool hasDaily = false;
    for (const auto& hk : harness::gameHooks().listHooks())
        if (hk.name == "daily") hasDaily = hk.args == "[DAY]";
    EXPECT_TRUE(hasDaily);

    // A view registers "step" as its owner; the key goes when the view does.
    int step = 4;
    OrvoBaseView* view = OrvoBaseView::create();
    view->retain();
    OrvoScriptHooks::addKey(
        "step", "the scene's step", [&step] { return std::to_string(step); }, view);
    EXPECT_EQ(h->gameKey("step"), "4");
    step = 5;
    EXPECT_EQ(h->gameKey("step"), "5");
    view->release();
    h->advanceFrames(1);  // the autorelease pool lets go of it at the end of the frame
    EXPECT_FALSE(h->hasGameKey("step"));
}

}  // namespace
