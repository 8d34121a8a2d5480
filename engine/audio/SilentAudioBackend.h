/*
 * Accepts every call of the AudioBackend interface without acting on it: preloads and plays report
 * success, while the queries report that nothing is playing.
 */
#pragma once

#include "engine/audio/AudioBackend.h"

namespace sprout {

// Makes no sound and keeps no state: headless runs, machines without an audio device.
class SilentAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    bool preloadMusic(const std::string&) override { return true; }
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}
    // Success here does not make isEffectPlaying true: a caller that starts an effect and polls
    // for its end sees it finished at once.
    bool playEffect(unsigned, const std::string&, bool, float, float, float) override {
        return true;
    }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    bool isEffectPlaying(unsigned) const override { return false; }
    void setEffectsVolume(float) override {}
};

}  // namespace sprout
