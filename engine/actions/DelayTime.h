#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Waits `seconds` (a gap in a sequence).
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float seconds);

    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }

  protected:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
};

}  // namespace sprout
