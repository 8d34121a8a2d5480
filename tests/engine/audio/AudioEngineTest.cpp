/*
 * Checks the audio code in two halves. In the first, each test calls the AudioEngine singleton and
 * then reads from a RecordingAudioBackend what reached the backend, so no sound is needed. In the
 * second, SdlMixerAudioBackend is driven directly, without the engine, and really decodes the
 * fixture sounds. The engine, the FileUtils search paths and the log sink are shared by the whole
 * process, so the first fixture sets them up before each test and puts them back after it.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/doubles/RecordingAudioBackend.h"

using sprout::AudioEngine;
using sprout::FileUtils;
using sprout::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Kind;

namespace {

// Serves both as the search path and as the prefix of the expected full paths, so a resolved name
// can be compared as plain text.
const std::string kFixtures = std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures/audio";

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().reset();
        FileUtils::getInstance().addSearchPath(kFixtures);
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move below, because the engine then owns the backend. rec_ only borrows
        // it and must not be used once the engine has been ended or given another backend.
        rec_ = backend.get();
        audio_ = AudioEngine::getInstance();
        audio_->setBackend(std::move(backend));
        // The sink captures this and writes into logs_, so it must not outlive the fixture;
        // TearDown removes it first.
        sprout::setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    }
    void TearDown() override {
        sprout::setLogSink(nullptr);
        // Ends the singleton, so the next SetUp's getInstance() does not start with this test's
        // backend and volumes.
        AudioEngine::end();
        FileUtils::getInstance().reset();
    }
    AudioEngine* audio_ = nullptr;
    RecordingAudioBackend* rec_ = nullptr;
    std::vector<std::string> logs_;
};

TEST_F(AudioEngineTest, MusicLoopsStopsKeepingDataAndReleases) {
    audio_->playBackgroundMusic("tone.mp3");
    const std::string full = kFixtures + "/tone.mp3";
    EXPECT_EQ(rec_->currentMusic(), full);  // resolved through the search paths
    EXPECT_TRUE(rec_->isMusicLooping());
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // Without an argument, stopping keeps the data loaded; passing true, as at the end of this
    // test, releases it as well.
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_TRUE(rec_->isMusicLoaded(full));
    // Played again from data that is still loaded, this time with looping turned off, to show that
    // the flag follows each call and not the first one.
    audio_->playBackgroundMusic("tone.mp3", false);
    EXPECT_FALSE(rec_->isMusicLooping());
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(rec_->isMusicLoaded(full));
}

TEST_F(AudioEngineTest, VolumesAreClamped) {
    // Pairs of the volume given and the volume expected: 1.5 comes back as 1 and -0.2 as 0, while
    // 0, 0.5 and 1 pass unchanged, so both ends of the range are allowed values.
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 0.5f}, {1.5f, 1.f}, {-0.2f, 0.f}, {0.f, 0.f}, {1.f, 1.f}};
    for (auto [given, expected] : cases) {
        audio_->setBackgroundMusicVolume(given);
        audio_->setEffectsVolume(given);
        EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), expected);
        // The backend must receive the clamped value too, not just the engine's getter.
        EXPECT_FLOAT_EQ(rec_->musicVolume(), expected);
        EXPECT_FLOAT_EQ(rec_->effectsVolume(), expected);
    }
}

TEST_F(AudioEngineTest, NewBackendInheritsVolumes) {
    audio_->setBackgroundMusicVolume(0.25f);
    audio_->setEffectsVolume(0.75f);
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* r = next.get();
    // Both volumes were set before this backend was installed, so it can only have them if the
    // engine hands over its own on the swap. The two values differ so that music and effects
    // cannot be mixed up unnoticed.
    audio_->setBackend(std::move(next));
    EXPECT_FLOAT_EQ(r->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(r->effectsVolume(), 0.75f);
}

TEST_F(AudioEngineTest, EffectsCarryTheirParametersAndIds) {
    unsigned a = audio_->playEffect("tone.mp3");
    unsigned b = audio_->playEffect("tone.wav", true, 1.5f, -0.5f, 0.3f);
    // Pan 3 and gain 7 lie above their ranges, and both must arrive at the backend as 1.
    unsigned c = audio_->playEffect("tone.wav", false, 1.f, 3.f, 7.f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // Events come in the order of the calls, so plays[0], plays[1] and plays[2] belong to a, b and
    // c. The size is asserted before they are indexed.
    auto plays = rec_->eventsOf(Kind::EffectPlay);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(plays[1].gain, 0.3f);
    EXPECT_FLOAT_EQ(plays[2].pan, 1.f);   // clamped
    EXPECT_FLOAT_EQ(plays[2].gain, 1.f);  // clamped
    EXPECT_EQ(plays[1].path, kFixtures + "/tone.wav");

    // b and c play the same file, so c going on shows that an id stands for one play and not for a
    // sound.
    audio_->stopEffect(b);
    EXPECT_FALSE(audio_->isEffectPlaying(b));
    EXPECT_TRUE(audio_->isEffectPlaying(a));
    EXPECT_TRUE(audio_->isEffectPlaying(c));
    audio_->stopAllEffects();
    EXPECT_TRUE(rec_->playingEffects().empty());
}

TEST_F(AudioEngineTest, MissingFileStillGetsAnIdAndStoppingItIsHarmless) {
    unsigned id = audio_->playEffect("no-such-sound.mp3");
    EXPECT_NE(id, 0u);
    // Makes the recording backend refuse this file. It knows files by the path the engine passes
    // on, hence resolve() and not the bare name.
    rec_->setMissing(AudioEngine::resolve("no-such-sound.mp3"));
    unsigned id2 = audio_->playEffect("no-such-sound.mp3");
    EXPECT_NE(id2, 0u);
    // The id is nonzero although nothing plays, so a caller cannot tell a failed play from the id
    // alone.
    EXPECT_FALSE(audio_->isEffectPlaying(id2));
    bool logged = false;
    for (auto& l : logs_)
        logged = logged || l.find("no-such-sound.mp3") != std::string::npos;
    EXPECT_TRUE(logged);
    audio_->stopEffect(id2);
    // Neither this number nor 0 came from a play in this test; stopping them must change nothing,
    // which the normal play below confirms.
    audio_->stopEffect(123456);
    audio_->stopEffect(0);
    unsigned next = audio_->playEffect("tone.mp3");
    EXPECT_TRUE(audio_->isEffectPlaying(next));
}

TEST_F(AudioEngineTest, PreloadAndUnloadReachTheBackend) {
    audio_->preloadEffect("tone.wav");
    audio_->preloadBackgroundMusic("tone.mp3");
    EXPECT_TRUE(rec_->isEffectLoaded(kFixtures + "/tone.wav"));
    EXPECT_TRUE(rec_->isMusicLoaded(kFixtures + "/tone.mp3"));
    audio_->unloadEffect("tone.wav");
    EXPECT_FALSE(rec_->isEffectLoaded(kFixtures + "/tone.wav"));
}

TEST_F(AudioEngineTest, AudioOffGivesTheSilentBackend) {
    // The variable is read when the backend is created, so it is needed for that one call only and
    // is unset at once to keep it from later tests.
    setenv("NURSERY_AUDIO", "off", 1);
    auto backend = AudioEngine::createDefaultBackend();
    unsetenv("NURSERY_AUDIO");
    EXPECT_STREQ(backend->name(), "silent");
}

// The real mixer, on SDL's dummy audio driver (set by the test main): it decodes and plays.
class SdlMixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend_ = sprout::SdlMixerAudioBackend::create();
        // A fatal failure in SetUp skips the test body, so the tests can use backend_ without
        // checking it for null.
        ASSERT_TRUE(backend_) << "SDL2_mixer did not open with SDL_AUDIODRIVER="
                              << (std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER")
                                                                 : "(unset)");
    }
    // Polls every 10 ms because the mixer plays in real time and a sound's end cannot be stepped
    // like a frame. It gives up with false after 10 s, so a sound that never ends fails the test
    // and does not hang it.
    template <typename F>
    bool waitUntil(F done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    std::unique_ptr<sprout::SdlMixerAudioBackend> backend_;
};

TEST_F(SdlMixerTest, PlaysAnMp3AsMusic) {
    const std::string mp3 = kFixtures + "/tone.mp3";
    ASSERT_TRUE(backend_->playMusic(mp3, true));
    EXPECT_TRUE(backend_->isMusicPlaying());
    backend_->setMusicVolume(0.5f);
    // False keeps the decoded music loaded, true drops it; isMusicLoaded tells the two apart after
    // playback has stopped.
    backend_->stopMusic(false);
    EXPECT_FALSE(backend_->isMusicPlaying());
    EXPECT_TRUE(backend_->isMusicLoaded(mp3));
    backend_->stopMusic(true);
    EXPECT_FALSE(backend_->isMusicLoaded(mp3));
}

TEST_F(SdlMixerTest, OneShotEffectEndsLoopingOneLasts) {
    // At this level the caller picks the ids: 1 is the one-shot and 2 the looping effect.
    ASSERT_TRUE(backend_->playEffect(1, kFixtures + "/tone.mp3", false, 1.f, 0.5f, 0.8f));
    ASSERT_TRUE(backend_->playEffect(2, kFixtures + "/tone.wav", true, 1.f, -1.f, 1.f));
    EXPECT_TRUE(backend_->isEffectPlaying(2));
    EXPECT_TRUE(waitUntil([&] { return !backend_->isEffectPlaying(1); }))
        << "a 0.25 s effect never ended";
    // Asked only after the one-shot has ended, so the looping effect has been running alongside it
    // all that time.
    EXPECT_TRUE(backend_->isEffectPlaying(2));
    backend_->stopEffect(2);
    EXPECT_FALSE(backend_->isEffectPlaying(2));
    backend_->stopEffect(99);  // unknown id
}

TEST_F(SdlMixerTest, UnreadableFilesFailCleanly) {
    EXPECT_FALSE(backend_->playEffect(3, kFixtures + "/missing.mp3", false, 1.f, 0.f, 1.f));
    EXPECT_FALSE(backend_->playMusic(kFixtures + "/missing.mp3", true));
    // Text that is not a sound.
    EXPECT_FALSE(backend_->preloadEffect(std::string(NURSERY_SOURCE_DIR) +
                                         "/tests/fixtures/standin/policy.html"));
    // A play that was refused must leave no trace under its id.
    EXPECT_FALSE(backend_->isEffectPlaying(3));
}

TEST_F(SdlMixerTest, OnlyOneDeviceAtATime) {
    // SetUp already holds an open backend, so a second create() has to return null while that one
    // lives.
    EXPECT_FALSE(sprout::SdlMixerAudioBackend::create());
}

}  // namespace
