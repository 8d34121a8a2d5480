/*
 * Passes start, stop and reshaped progress to a retained inner action, which is never stepped
 * here: the wrapper's clock alone sets the timing.
 */
#include "engine/actions/ActionEase.h"

namespace sprout {

// `inner` must not be null, since its duration is read first.
ActionEase::ActionEase(ActionInterval* inner, Easing easing)
    : ActionInterval(inner->getDuration()), inner_(inner), easing_(easing) {
    inner_->retain();
    lead_ = inner_;
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // The ends are exact whatever the curve's rounding.
    if (progress == 0.f || progress == 1.f)
        inner_->update(progress);
    else
        inner_->update(ease(progress));
}

}  // namespace sprout
