/*
 * Plays music and effects through the audio engine behind one on/off flag. Music is started even
 * while sound is off and merely silenced, whereas effects are not started at all. Looping effects
 * are remembered with the id the engine returned, because stopping one by file name needs that id.
 * Switching sound on or off changes the flag, then the engine, then has the local manager write
 * the setting.
 */
#include "game/framework/OrvoSoundManager.h"

#include <new>

#include "engine/audio/AudioEngine.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"

namespace {
OrvoSoundManager* gSoundManager = nullptr;

sprout::AudioEngine* audio() {
    return sprout::AudioEngine::getInstance();
}
}  // namespace

OrvoSoundManager* OrvoSoundManager::getInstance() {
    // Registers once, however often the singleton is destroyed and made again.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoSoundManager", &OrvoSoundManager::destroyInstance);
    if (!gSoundManager) gSoundManager = new (std::nothrow) OrvoSoundManager();
    return gSoundManager;
}

void OrvoSoundManager::destroyInstance() {
    delete gSoundManager;
    gSoundManager = nullptr;
}

void OrvoSoundManager::onPlayBgSound(std::string file) {
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic(file, true);
    // The tune has to be running, though silent, because onPlaySound only raises the volume and
    // starts nothing.
    if (!getSoundFlag()) audio()->setBackgroundMusicVolume(0.f);
}

void OrvoSoundManager::onPlayEffect(std::string_view file) {
    if (!getSoundFlag()) return;
    audio()->playEffect(file, false, 1.f, 0.f, 1.f);
}

void OrvoSoundManager::onPlayLoopEffect(std::string_view file) {
    if (!getSoundFlag()) return;
    unsigned id = audio()->playEffect(file, true, 1.f, 0.f, 1.f);
    loopEffects_.push_back(LoopEffect{std::string(file), id});
}

void OrvoSoundManager::onPreloadEffect(const std::string& file) {
    audio()->preloadEffect(file);
}

// Stops one loop per call: if a file was started twice, the first call ends the older loop and the
// second call the newer one. A file that is not looping is ignored.
void OrvoSoundManager::onStopLoopEffect(std::string_view file) {
    for (auto it = loopEffects_.begin(); it != loopEffects_.end(); ++it) {
        if (it->file == file) {
            audio()->stopEffect(it->id);
            loopEffects_.erase(it);
            // Leaving at once matters, since erase() has invalidated the iterator.
            return;
        }
    }
}

void OrvoSoundManager::onStopAllLoopEffect() {
    for (const LoopEffect& loop : loopEffects_)
        audio()->stopEffect(loop.id);
    loopEffects_.clear();
}

void OrvoSoundManager::onStopAllEffect() {
    // Empties the loop list too, so no ids of stopped sounds stay behind.
    onStopAllLoopEffect();
    audio()->stopAllEffects();
}

void OrvoSoundManager::onStopSound() {
    // Set before the write below, which takes no argument and so cannot be handed the new value.
    setSoundFlag(false);
    audio()->stopAllEffects();
    // The loops were stopped with all effects.
    loopEffects_.clear();
    audio()->setBackgroundMusicVolume(0.f);
    OrvoLocalManager::getInstance()->onWriteLocal_Sound();
}

void OrvoSoundManager::onPlaySound() {
    setSoundFlag(true);
    audio()->setBackgroundMusicVolume(1.f);
    OrvoLocalManager::getInstance()->onWriteLocal_Sound();
}
