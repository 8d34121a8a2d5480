/*
 * Plays an Animation by mapping progress to a frame index counted over all loops, and changes the
 * sprite's texture only when that index changes. Starting captures the sprite and its current
 * picture; stopping forgets the sprite, after which updates do nothing.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace sprout {

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration()), animation_(animation) {
    animation_->retain();
}

Animate::~Animate() {
    animation_->release();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate::create: null animation");
        return nullptr;
    }
    if (animation->getFrames().empty()) log("Animate::create: the animation has no frames");
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

Animate* Animate::clone() const {
    // The copy shares the same Animation object, so later changes to its frames reach both.
    return create(animation_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: target is not a sprite; the animation does nothing");
    originalFrame_ = sprite_ ? sprite_->getTextureFile() : std::string();
    // No index is -1, so the first update sets a picture.
    shown_ = -1;
}

void Animate::stop() {
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const long count = static_cast<long>(frames.size());
    const long total = count * static_cast<long>(animation_->getLoops());
    if (total == 0) return;
    if (progress >= 1.f && animation_->getRestoreOriginalFrame()) {
        sprite_->setTexture(originalFrame_);
        shown_ = total;
        return;
    }
    // Frame boundaries fall on multiples of the delay; allow for rounding of the frame clock.
    const double units = static_cast<double>(std::clamp(progress, 0.f, 1.f)) * double(total);
    // With 3 frames and 2 loops, progress 0.5 gives index 3, the first frame again; progress 1
    // gives 6, capped to 5, the last frame.
    const long index = std::min(total - 1, static_cast<long>(std::floor(units + 1e-4)));
    if (index == shown_) return;
    shown_ = index;
    sprite_->setTexture(frames[static_cast<size_t>(index % count)]);
}

}  // namespace sprout
