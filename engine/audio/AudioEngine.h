#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace sprout {

// The game's one way to make sound: background music and sound effects, with files found
// through the search paths. The sound itself comes from a backend (SDL2_mixer, silent, or the
// recording double in tests).
//
// A file that cannot be found or played still gets an effect id (and a log line); stopping that
// id, or any unknown id, is harmless. Volumes are clamped to 0..1.
class AudioEngine {
  public:
    static AudioEngine* getInstance();
    // Drops the shared engine and its backend (the next getInstance() builds a fresh one).
    static void end();

    // Replaces the backend (tests, hosts). The engine's volumes are handed to the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();
    // Chosen by the program's AUDIO setting (ProgramIdentity): "off"/"silent" → silent; otherwise
    // SDL2_mixer, falling back to silent when no audio device opens.
    static std::unique_ptr<AudioBackend> createDefaultBackend();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; its data stays loaded unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // Returns the effect's id (never 0).
    unsigned playEffect(std::string_view file, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned id);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // The path a file name resolves to (the name itself when nothing matches).
    static std::string resolve(const std::string& file);

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    AudioEngine() = default;
    AudioBackend& backend();
    // resolve(), remembered for relative names that were found (until the file look-ups are
    // forgotten): playing an effect again looks nothing up and builds no path.
    const std::string& resolved(std::string_view file);

    std::unique_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> resolved_;
    uint64_t resolvedGeneration_ = 0;
    std::string uncached_;  // resolved() of the last name not remembered
};

}  // namespace sprout
