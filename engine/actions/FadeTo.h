#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace sprout {

// Changes the node's opacity to `opacity` over `seconds`, from its opacity when it starts.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float seconds, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    friend class StepChain;  // runs it from its numbers inside a sequence

  protected:
    FadeTo(float seconds, uint8_t opacity) : ActionInterval(seconds), end_(opacity) {}

    uint8_t end_;
    uint8_t start_ = 255;
};

}  // namespace sprout
