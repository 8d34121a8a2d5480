/*
 * Plays music and effects through SDL_mixer, for one open backend at a time. create() brings up
 * SDL audio, the mixer and its channels, and the destructor takes them down again. Two caches
 * keyed by path own the loaded data, so preloading and playing share one load and later calls
 * reuse the pointer. Callers know a playing effect by its id, which playEffect stores under the
 * channel the mixer picked and channelOf searches for. The mixer's finished callback clears that
 * entry, which is why the table is atomic and reached through a global pointer.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace sprout {

namespace {

// Mix_ChannelFinished takes a plain function; the one open backend receives it.
std::atomic<SdlMixerAudioBackend*> gOpenBackend{nullptr};
// Leads the static callback to the open backend's id table; null while no backend is open, and the
// callback then does nothing.
std::atomic<std::atomic<unsigned>*> gChannelIds{nullptr};

int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create() {
    if (gOpenBackend.load()) {
        sprout::log("audio: the SDL2_mixer device is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sprout::log("audio: no audio device (%s)", SDL_GetError());
        return nullptr;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    int got = Mix_Init(wanted);
    // Missing MP3 support is only logged; the device still opens and other formats can play.
    if (!(got & MIX_INIT_MP3)) sprout::log("audio: MP3 decoding unavailable (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        sprout::log("audio: cannot open the audio device (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->channelIds_ = std::make_unique<std::atomic<unsigned>[]>(kChannels);
    for (int i = 0; i < kChannels; ++i)
        backend->channelIds_[i] = 0;
    backend->channelGain_.assign(kChannels, 1.f);
    gOpenBackend = backend.get();
    // The table is filled and published before the callback is registered, so the callback finds
    // it complete from its first call.
    gChannelIds = backend->channelIds_.get();
    Mix_ChannelFinished(&SdlMixerAudioBackend::onChannelFinished);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Unhooked first, so the halts below no longer call back. Playback must stop before the music
    // and chunks are freed, and both must be freed before the mixer closes.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    gChannelIds = nullptr;
    gOpenBackend = nullptr;
    for (auto& [path, m] : music_)
        Mix_FreeMusic(m);
    for (auto& [path, c] : effects_)
        Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::onChannelFinished(int channel) {
    std::atomic<unsigned>* ids = gChannelIds.load();
    if (ids && channel >= 0 && channel < kChannels) ids[channel] = 0;
}

Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& path) {
    // A failed load is not cached, so the next request for the same path tries again.
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        sprout::log("audio: cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[path] = m;
    return m;
}

bool SdlMixerAudioBackend::preloadMusic(const std::string& path) {
    return loadMusic(path);
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = loadMusic(path);
    if (!m) return false;
    currentMusic_ = path;
    // The mixer counts plays for music: -1 repeats without end, 1 plays once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        sprout::log("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    // Without releaseData the path is remembered, so a later stopMusic(true) can still free that
    // track.
    if (releaseData && !currentMusic_.empty()) {
        if (auto it = music_.find(currentMusic_); it != music_.end()) {
            Mix_FreeMusic(it->second);
            music_.erase(it);
        }
        currentMusic_.clear();
    }
}

void SdlMixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
bool SdlMixerAudioBackend::isMusicPlaying() const {
    // A paused track still counts as playing for the mixer, so the pause state is checked as well.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}
void SdlMixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixVolume(volume));
}

Mix_Chunk* SdlMixerAudioBackend::loadEffect(const std::string& path) {
    if (auto it = effects_.find(path); it != effects_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        sprout::log("audio: cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    effects_[path] = c;
    return c;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    return loadEffect(path);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    // A chunk must not be freed while a channel plays it.
    for (int ch = 0; ch < kChannels; ++ch) {
        // Mix_GetChunk may still report the last chunk of an idle channel, so Mix_Playing is asked
        // too.
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(it->second);
    effects_.erase(it);
}

bool SdlMixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                                      float pan, float gain) {
    Mix_Chunk* c = loadEffect(path);
    if (!c) return false;
    // The warning is logged once per backend; the tolerance keeps rounding noise around 1 from
    // triggering it.
    if (std::fabs(pitch - 1.f) > 1e-3f && !warnedPitch_) {
        warnedPitch_ = true;
        sprout::log("audio: pitch changes are not supported by SDL2_mixer; playing at pitch 1");
    }
    // Channel -1 picks a free one. Unlike for music, the last argument counts extra repeats, so 0
    // plays once.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        sprout::log("audio: no free channel for \"%s\": %s", path.c_str(), Mix_GetError());
        return false;
    }
    channelIds_[ch] = id;
    // The effect's own gain is kept apart from the master volume so that setEffectsVolume can
    // recompute the product: gain 0.5 at master 0.5 gives 0.25, mixer volume 32.
    channelGain_[ch] = std::clamp(gain, 0.f, 1.f);
    Mix_Volume(ch, toMixVolume(channelGain_[ch] * effectsVolume_));
    float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives left 128 and right
    // 255, pan -1 gives left 255 and right 0.
    auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(ch, left, right);
    return true;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    // Id 0 marks a free channel, so searching for it would match an idle one.
    if (id == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelIds_[ch] == id) return ch;
    return -1;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void SdlMixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlMixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned id) const {
    int ch = channelOf(id);
    // Paused effects count as playing here, since Mix_Playing does not look at the pause state.
    return ch >= 0 && Mix_Playing(ch);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    // Idle channels are rescaled too, which is harmless because playEffect sets the volume afresh.
    for (int ch = 0; ch < kChannels; ++ch)
        Mix_Volume(ch, toMixVolume(channelGain_[ch] * effectsVolume_));
}

}  // namespace sprout
