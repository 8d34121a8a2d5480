#pragma once

#include "engine/actions/FadeTo.h"

namespace sprout {

// Fades the node to opacity 0 over `seconds`.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);

    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;

  protected:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

}  // namespace sprout
