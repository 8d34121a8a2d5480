// The sound switch: music keeps running muted, effects are not played at all while off.
#include <string>

#include "game/framework/OrvoSoundManager.h"
#include "tests/game/state/StateTest.h"

namespace nursery::testing {
namespace {

using Kind = sprout::RecordingAudioBackend::Kind;

// Shares the sound manager accessor and an effect counter among the tests. Each test calls
// launch() first, which loads the saved state before any sound is requested.
class SoundTest : public StateTest {
  protected:
    OrvoSoundManager* sound() { return OrvoSoundManager::getInstance(); }
    // Walks the effects playing now and counts those whose path equals the name exactly, so two
    // running loops of one file count as 2 and a stopped one no longer counts.
    size_t playing(const std::string& file) const {
        size_t n = 0;
        for (const auto& [id, e] : audio->playingEffects())
            n += e.path == file ? 1 : 0;
        return n;
    }
};

TEST_F(SoundTest, MusicLoopsAndReplacesTheEarlierTune) {
    launch();
    sound()->onPlayBgSound("sound/bg1.mp3");
    sound()->onPlayBgSound("sound/bg2.mp3");
    EXPECT_EQ(audio->currentMusic(), "sound/bg2.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.f);
    // The earlier tune stays loaded when it is stopped.
    auto stops = audio->eventsOf(Kind::MusicStop);
    // Without at least one recorded stop the loop below would check nothing and pass.
    ASSERT_FALSE(stops.empty());
    for (const auto& stop : stops)
        EXPECT_FALSE(stop.releaseData);
}

TEST_F(SoundTest, MuteModelAcrossARestart) {
    launch();
    sound()->onPlayBgSound("sound/bg1.mp3");
    sound()->onStopSound();
    EXPECT_TRUE(audio->isMusicPlaying()) << "switching off never stops the music";
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.f);
    // The default passed here is the opposite of the expected value, so a key that was never
    // written fails the check instead of passing through its default.
    EXPECT_FALSE(store().getBoolForKey("sound_flag", true));

    // The restart installs a new recording backend and points audio at it, so the checks below see
    // only what happens after it. The data folder stays, which is how the flag survives.
    restart();
    EXPECT_FALSE(sound()->getSoundFlag());
    // The next screen's music starts, muted; effects are not played at all.
    sound()->onPlayBgSound("sound/bg2.mp3");
    EXPECT_EQ(audio->currentMusic(), "sound/bg2.mp3");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.f);
    sound()->onPlayEffect("click_btn.mp3");
    sound()->onPlayLoopEffect("pentou.mp3");
    // Looks at recorded play events, not at what is playing now, so an effect that started and
    // already ended would be caught too.
    EXPECT_TRUE(audio->eventsOf(Kind::EffectPlay).empty());
    EXPECT_TRUE(sound()->getLoopEffects().empty()) << "a muted loop leaves no record";

    // Sound on: the running tune is heard at once; the loop requested while muted stays off.
    sound()->onPlaySound();
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.f);
    EXPECT_EQ(audio->currentMusic(), "sound/bg2.mp3");
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_TRUE(store().getBoolForKey("sound_flag", false));

    restart();
    EXPECT_TRUE(sound()->getSoundFlag());
}

TEST_F(SoundTest, SwitchingOffStopsALoopForGood) {
    launch();
    sound()->onPlayLoopEffect("pentou.mp3");
    ASSERT_EQ(playing("pentou.mp3"), 1u);
    sound()->onStopSound();
    EXPECT_EQ(playing("pentou.mp3"), 0u);
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    sound()->onPlaySound();
    EXPECT_EQ(playing("pentou.mp3"), 0u) << "loops are not restarted by the switch";
}

TEST_F(SoundTest, EffectsPlayOnceWithNeutralSettingsAndLoopsLoop) {
    launch();
    sound()->onPlayEffect("click_btn.mp3");
    sound()->onPlayLoopEffect("jiandao.mp3");
    auto plays = audio->eventsOf(Kind::EffectPlay);
    // Must hold before plays[0] and plays[1] are read; the one-shot was requested first, so it is
    // expected at index 0.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    for (const auto& p : plays) {
        EXPECT_FLOAT_EQ(p.pitch, 1.f);
        EXPECT_FLOAT_EQ(p.pan, 0.f);
        EXPECT_FLOAT_EQ(p.gain, 1.f);
    }
}

TEST_F(SoundTest, StoppingALoopByNameStopsOnlyTheEarliestOfThatFile) {
    launch();
    sound()->onPlayLoopEffect("pentou.mp3");
    sound()->onPlayLoopEffect("jiandao.mp3");
    sound()->onPlayLoopEffect("pentou.mp3");
    // Index 2 is the third loop started, the later pentou.mp3. Its id is taken before the stop,
    // because removing the first record shifts the indices.
    unsigned second = sound()->getLoopEffects()[2].id;

    sound()->onStopLoopEffect("pentou.mp3");
    EXPECT_EQ(playing("pentou.mp3"), 1u);
    EXPECT_TRUE(audio->isEffectPlaying(second)) << "the later loop of the file keeps playing";
    EXPECT_EQ(playing("jiandao.mp3"), 1u);
    ASSERT_EQ(sound()->getLoopEffects().size(), 2u);

    // A name that matches no running loop must leave the two remaining records alone.
    sound()->onStopLoopEffect("nothing.mp3");
    EXPECT_EQ(sound()->getLoopEffects().size(), 2u);
}

TEST_F(SoundTest, AScreenChangeStopsLoopsAndEveryOtherEffect) {
    launch();
    sound()->onPlayBgSound("sound/bg1.mp3");
    sound()->onPlayLoopEffect("pentou.mp3");
    // A one-shot joins the loop here so that the empty playingEffects() below covers both kinds.
    sound()->onPlayEffect("click_btn.mp3");
    sound()->onStopAllEffect();
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_TRUE(sound()->getLoopEffects().empty());
    EXPECT_TRUE(audio->isMusicPlaying()) << "music is not an effect";
}

}  // namespace
}  // namespace nursery::testing
