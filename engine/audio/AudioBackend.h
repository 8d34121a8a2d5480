#pragma once

#include <string>

namespace sprout {

// One way of making sound, behind the AudioEngine. Paths arrive resolved through the search
// paths (or as given, when nothing matched). Effect ids are chosen by the engine; a backend
// answers for ids it was given and ignores others.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Loads and keeps the data. False when the file cannot be read or decoded.
    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    // Stops the music; its data stays loaded unless `releaseData`.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // 0..1
    virtual void setMusicVolume(float volume) = 0;

    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Starts effect `id`. pitch 1 = as recorded; pan -1 (left) .. 1 (right); gain 0..1.
    // False when the sound could not be started (missing file, no free channel).
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual bool isEffectPlaying(unsigned id) const = 0;
    // 0..1, applied on top of each effect's gain.
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace sprout
