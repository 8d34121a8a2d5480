#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's single entry to the audio engine: looping background music, one-shot effects and
// looping effects stopped by name, all behind one sound switch.
//
// Mute model: the switch never stops the music, it only turns its volume to 0 and back to 1, so
// switching sound on brings the current tune back at once. While sound is off no effect or loop
// is started at all (and none is started later).
class OrvoSoundManager {
  public:
    static OrvoSoundManager* getInstance();
    // Tests and the harness only: forgets the singleton (a simulated restart). Sounds already
    // handed to the audio engine keep playing.
    static void destroyInstance();

    virtual ~OrvoSoundManager() = default;

    // Plain accessors: setting the flag alone changes nothing that is playing.
    virtual bool getSoundFlag() { return soundFlag_; }
    virtual void setSoundFlag(bool on) { soundFlag_ = on; }

    // Replaces the background music with `file`, looping; muted while sound is off.
    void onPlayBgSound(std::string file);
    // Plays `file` once while sound is on.
    void onPlayEffect(std::string_view file);
    // Starts `file` looping while sound is on, and remembers it for onStopLoopEffect. The same
    // file started twice plays twice.
    void onPlayLoopEffect(std::string_view file);
    // Stops the earliest started loop of `file` that still plays.
    void onStopLoopEffect(std::string_view file);
    // Loads `file` now (a sound a screen plays on its own later, not on a touch), so its first
    // play reads nothing from disk.
    void onPreloadEffect(const std::string& file);
    void onStopAllLoopEffect();
    // All loops, then every effect of the audio engine (a screen change).
    void onStopAllEffect();
    // Sound off: effects stop, music muted, the switch saved.
    void onStopSound();
    // Sound on: music heard again, the switch saved. Stopped effects stay stopped.
    void onPlaySound();

    // Looping effects started and not yet stopped, in start order.
    struct LoopEffect {
        std::string file;
        unsigned id = 0;
    };
    const std::vector<LoopEffect>& getLoopEffects() const { return loopEffects_; }

  protected:
    OrvoSoundManager() { loopEffects_.reserve(8); }

  private:
    bool soundFlag_ = true;
    std::vector<LoopEffect> loopEffects_;
};
