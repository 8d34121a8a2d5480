#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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
        // Into the double's own copy of each path it was given (valid while the double lives).
        std::string_view path{};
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
    bool isEffectPlaying(unsigned id) const override { return findPlaying(id) != playing_.end(); }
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
    // Effects sounding now, by id (in the order they started: ids grow).
    using Playing = std::vector<std::pair<unsigned, Event>>;
    const Playing& playingEffects() const { return playing_; }
    bool isMusicLoaded(const std::string& path) const { return loadedMusic_.count(path) > 0; }
    bool isEffectLoaded(const std::string& path) const { return loadedEffects_.count(path) > 0; }

    RecordingAudioBackend();

  private:
    // The log and the paths are kept so that recording the same sounds again allocates
    // nothing (a game's steady frames are measured with this double in place).
    void add(const Event& e) { events_.push_back(e); }
    std::string_view intern(const std::string& path);
    Playing::const_iterator findPlaying(unsigned id) const;

    std::vector<Event> events_;
    std::set<std::string, std::less<>> paths_;
    std::set<std::string> missing_;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
    Playing playing_;
    std::string music_;
    bool musicLoop_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace sprout
