#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace sprout {

// A frame animation: picture names shown one after another, each for `delayPerUnit` seconds,
// the whole played `loops` times. Played on a sprite by Animate.
class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& frames, float delayPerUnit,
                             unsigned loops = 1);

    void addSpriteFrameWithFile(const std::string& file) { frames_.push_back(file); }
    const std::vector<std::string>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds > 0.f ? seconds : 0.f; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Show the sprite's previous picture again when the animation has played to its end.
    void setRestoreOriginalFrame(bool on) { restoreOriginal_ = on; }
    bool getRestoreOriginalFrame() const { return restoreOriginal_; }

    // Seconds for all loops.
    float getDuration() const { return static_cast<float>(frames_.size()) * delay_ * loops_; }

  private:
    Animation() = default;

    std::vector<std::string> frames_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginal_ = false;
};

}  // namespace sprout
