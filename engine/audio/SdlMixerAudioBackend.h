#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sprout {

// Sound through SDL2_mixer: music streamed (MP3, WAV, OGG), effects decoded into memory and
// mixed on 32 channels. Pitch is not supported by the mixer; effects play at their own pitch.
class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; null (with a log line) when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> create();
    ~SdlMixerAudioBackend() override;

    const char* name() const override { return "sdl2_mixer"; }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;

    bool isMusicLoaded(const std::string& path) const { return music_.count(path) > 0; }

  private:
    SdlMixerAudioBackend() = default;
    Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    int channelOf(unsigned id) const;
    static void onChannelFinished(int channel);

    static constexpr int kChannels = 32;
    std::map<std::string, Mix_Music*> music_;
    std::string currentMusic_;
    std::map<std::string, Mix_Chunk*> effects_;
    // Effect id per channel (0: free); cleared from the mixer thread when a channel ends.
    std::unique_ptr<std::atomic<unsigned>[]> channelIds_;
    std::vector<float> channelGain_;
    float effectsVolume_ = 1.f;
    bool warnedPitch_ = false;
};

}  // namespace sprout
