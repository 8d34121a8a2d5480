#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"

namespace sprout {

class Animation;
class Sprite;

// Plays an Animation on a sprite: frame i is shown from i × delay seconds on (through
// Sprite::setTexture). Run it in a RepeatForever to play without end. On a node that is not a
// sprite it does nothing (logged).
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    Animation* getAnimation() const { return animation_; }

  protected:
    explicit Animate(Animation* animation);

    Animation* animation_;  // retained
    Sprite* sprite_ = nullptr;
    std::string originalFrame_;
    long shown_ = -1;  // index (over all loops) of the frame last shown
};

}  // namespace sprout
