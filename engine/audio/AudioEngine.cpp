/*
 * Puts one shared engine in front of a replaceable sound backend. Playback calls go through
 * backend(), which creates the default on first use, and resolved() turns file names into full
 * paths on the way. The engine numbers the effects, limits volumes, pan and gain to their ranges,
 * and remembers the two volumes so that a new backend starts with them. A sound that fails to load
 * or start is only logged; the caller gets no error.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

// The static is built on the first call, so it does not depend on the start-up order of other
// globals. After end() empties it, the next getInstance() makes a new engine.
std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& engine = sharedEngine();
    if (!engine) engine.reset(new AudioEngine());
    return engine.get();
}

void AudioEngine::end() {
    sharedEngine().reset();
}

// An unset or empty setting goes straight to the device, and an unknown word does the same after a
// log line.
std::unique_ptr<AudioBackend> AudioEngine::createDefaultBackend() {
    const std::string choice = ProgramIdentity::setting("AUDIO").value_or("");
    std::string_view c = choice;
    if (c == "off" || c == "silent" || c == "0") return std::make_unique<SilentAudioBackend>();
    if (!c.empty() && c != "on" && c != "sdl" && c != "1") {
        sprout::log("audio: unknown %sAUDIO=\"%s\" (on, off); using the device",
                    ProgramIdentity::settingsPrefix().c_str(), choice.c_str());
    }
    if (auto sdl = SdlMixerAudioBackend::create()) return sdl;
    sprout::log("audio: no audio device; running silent");
    return std::make_unique<SilentAudioBackend>();
}

// Passing null drops the current backend; the next call that needs one creates the default again.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

AudioBackend* AudioEngine::getBackend() {
    return &backend();
}

AudioBackend& AudioEngine::backend() {
    if (!backend_) setBackend(createDefaultBackend());
    return *backend_;
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    return full.empty() ? file : full;
}

// The result refers either to a cache entry or to uncached_, and a later call may overwrite or
// clear both, so use it before calling this again.
const std::string& AudioEngine::resolved(std::string_view file) {
    auto& files = FileUtils::getInstance();
    // A changed generation empties the cache, so paths found by earlier look-ups are not reused.
    if (resolvedGeneration_ != files.getLookupGeneration()) {
        resolved_.clear();
        resolvedGeneration_ = files.getLookupGeneration();
    }
    // Absolute names are checked on disk each time, as the file look-up does.
    const bool relative = !file.empty() && file[0] != '/';
    if (relative) {
        auto it = resolved_.find(file);
        if (it != resolved_.end()) return it->second;
    }
    uncached_.assign(file);
    std::string full = files.fullPathForFilename(uncached_);
    // A miss is not cached: the name goes back as given, and the next call searches again.
    if (full.empty()) return uncached_;
    if (!relative) {
        uncached_ = std::move(full);
        return uncached_;
    }
    return resolved_.emplace(uncached_, std::move(full)).first->second;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (!backend().preloadMusic(resolved(file))) {
        sprout::log("audio: music \"%s\" not found or unreadable", file.c_str());
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!backend().playMusic(resolved(file), loop)) {
        sprout::log("audio: music \"%s\" not found or unreadable", file.c_str());
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend().stopMusic(releaseData);
}
void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() {
    // Even this query creates the default backend when there is none yet.
    return backend().isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored before backend() is called, because that call may create the backend and setBackend()
    // then reads this field.
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    backend().setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(std::string_view file, bool loop, float pitch, float pan,
                                 float gain) {
    unsigned id = nextId_++;
    // When the counter wraps past the largest unsigned value, numbering goes on from 1, not 0.
    if (nextId_ == 0) nextId_ = 1;
    if (!backend().playEffect(id, resolved(file), loop, pitch, std::clamp(pan, -1.f, 1.f),
                              std::clamp(gain, 0.f, 1.f))) {
        // The view need not end in a null character, so its length is passed along with the
        // pointer.
        sprout::log("audio: effect \"%.*s\" not found or unreadable", static_cast<int>(file.size()),
                    file.data());
    }
    // The id is returned even when nothing started; backends ignore ids they were not given, so it
    // can still be passed to stopEffect().
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    backend().stopEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}
bool AudioEngine::isEffectPlaying(unsigned id) {
    return backend().isEffectPlaying(id);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!backend().preloadEffect(resolved(file))) {
        sprout::log("audio: effect \"%s\" not found or unreadable", file.c_str());
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    // The backend is addressed by the resolved path, as in preloadEffect() and playEffect().
    backend().unloadEffect(resolved(file));
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    backend().setEffectsVolume(effectsVolume_);
}

}  // namespace sprout
