#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sprout {

// A test double that plays nothing and remembers everything: what started (looping or not, with
// which pitch, pan and gain), what stopped, and the volumes. Effects "play" until stopped, so
// tests can ask what is sounding now. Paths can be marked missing to act like absent files.
class RecordingAudioBackend : public AudioBackend {
  public:
    enum class Kind {
        MusicPreload,
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
        EffectPreload,
        EffectUnload,
        EffectPlay,
        EffectStop,
        EffectsStopAll,
        EffectsPause,
        EffectsResume,
        EffectsVolume,
    };
    struct Event {
        Kind kind = Kind::MusicPlay;
        std::string path{};
        unsigned id = 0;
        bool loop = false;
        float pitch = 1.f, pan = 0.f, gain = 1.f;
        float volume = 1.f;
        bool releaseData = false;
        bool started = true;  // false when the file was "missing"
    };

    const char* name() const override { return "recording"; }

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool isEffectPlaying(unsigned id) const override { return playing_.count(id) > 0; }
    void setEffectsVolume(float volume) override;

    // Paths (as resolved) that behave like missing files.
    void setMissing(const std::string& path) { missing_.insert(path); }

    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> eventsOf(Kind kind) const;
    void clear() { events_.clear(); }

    const std::string& currentMusic() const { return music_; }
    bool isMusicLooping() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // Effects sounding now, by id.
    const std::map<unsigned, Event>& playingEffects() const { return playing_; }
    bool isMusicLoaded(const std::string& path) const { return loadedMusic_.count(path) > 0; }
    bool isEffectLoaded(const std::string& path) const { return loadedEffects_.count(path) > 0; }

  private:
    void add(Event e) { events_.push_back(std::move(e)); }

    std::vector<Event> events_;
    std::set<std::string> missing_;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
    std::map<unsigned, Event> playing_;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace sprout
