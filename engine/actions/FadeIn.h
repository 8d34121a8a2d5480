#pragma once

#include "engine/actions/FadeTo.h"

namespace sprout {

// Fades the node to full opacity (255) over `seconds`.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds);

    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;

  protected:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

}  // namespace sprout
