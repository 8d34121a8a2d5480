/*
 * Turns audio calls into a log of events plus a small model of what is loaded and sounding,
 * without producing sound. Play and preload calls check the set of missing paths first; a missing
 * path is still logged, with started false, but is not added to the loaded sets. The log and the
 * state are separate: clearing the log leaves music, effects and volumes as they were.
 */
#include "tests/support/doubles/RecordingAudioBackend.h"

#include <algorithm>

namespace sprout {

// Room for 4096 events and 64 sounding effects is taken up front, so appending allocates only
// beyond those sizes. Clearing either vector keeps its capacity.
RecordingAudioBackend::RecordingAudioBackend() {
    events_.reserve(4096);
    playing_.reserve(64);
}

std::string_view RecordingAudioBackend::intern(const std::string& path) {
    auto it = paths_.find(path);
    // Set nodes do not move on later inserts and nothing erases from paths_, so views handed out
    // earlier stay valid.
    if (it == paths_.end()) it = paths_.insert(path).first;
    return *it;
}

RecordingAudioBackend::Playing::const_iterator RecordingAudioBackend::findPlaying(
    unsigned id) const {
    return std::find_if(playing_.begin(), playing_.end(),
                        [id](const auto& entry) { return entry.first == id; });
}

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::eventsOf(Kind kind) const {
    std::vector<Event> out;
    for (const auto& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    bool ok = !missing_.count(path);
    if (ok) loadedMusic_.insert(path);
    add({.kind = Kind::MusicPreload, .path = intern(path), .started = ok});
    return ok;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    bool ok = !missing_.count(path);
    add({.kind = Kind::MusicPlay, .path = intern(path), .loop = loop, .started = ok});
    // A failed start ends whatever was playing, yet music_ and musicLoop_ still describe the last
    // track that did start.
    if (!ok) {
        musicPlaying_ = false;
        return false;
    }
    loadedMusic_.insert(path);
    music_ = path;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    add({.kind = Kind::MusicStop, .path = intern(music_), .releaseData = releaseData});
    // music_ is not reset, so currentMusic() goes on naming the stopped track.
    if (releaseData) loadedMusic_.erase(music_);
    musicPlaying_ = false;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    add({.kind = Kind::MusicPause, .path = intern(music_)});
    // Without running music a pause is logged but sets no flag.
    if (musicPlaying_) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    add({.kind = Kind::MusicResume, .path = intern(music_)});
    musicPaused_ = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    add({.kind = Kind::MusicVolume, .volume = volume});
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    bool ok = !missing_.count(path);
    if (ok) loadedEffects_.insert(path);
    add({.kind = Kind::EffectPreload, .path = intern(path), .started = ok});
    return ok;
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    loadedEffects_.erase(path);
    add({.kind = Kind::EffectUnload, .path = intern(path)});
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                                       float pan, float gain) {
    bool ok = !missing_.count(path);
    Event e{.kind = Kind::EffectPlay,
            .path = intern(path),
            .id = id,
            .loop = loop,
            .pitch = pitch,
            .pan = pan,
            .gain = gain,
            .started = ok};
    add(e);
    if (ok) {
        loadedEffects_.insert(path);
        auto it = std::find_if(playing_.begin(), playing_.end(),
                               [id](const auto& entry) { return entry.first == id; });
        // Reusing a sounding id replaces its entry in place: with 1, 2, 3 sounding, playing 2
        // again keeps that order and count. A missing file never gets here, so an older sound
        // under that id stays listed.
        if (it != playing_.end())
            it->second = e;
        else
            playing_.emplace_back(id, e);
    }
    return ok;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    std::string_view path;
    auto it = std::find_if(playing_.begin(), playing_.end(),
                           [id](const auto& entry) { return entry.first == id; });
    // The path comes from the entry, so it is read before the erase below. An unknown id is still
    // logged, with an empty path.
    if (it != playing_.end()) path = it->second.path;
    add({.kind = Kind::EffectStop, .path = path, .id = id});
    if (it != playing_.end()) playing_.erase(it);
}

void RecordingAudioBackend::stopAllEffects() {
    add({.kind = Kind::EffectsStopAll});
    playing_.clear();
}

void RecordingAudioBackend::pauseAllEffects() {
    effectsPaused_ = true;
    add({.kind = Kind::EffectsPause});
}

void RecordingAudioBackend::resumeAllEffects() {
    effectsPaused_ = false;
    add({.kind = Kind::EffectsResume});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    add({.kind = Kind::EffectsVolume, .volume = volume});
}

}  // namespace sprout
