#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace sprout {

// Changes the node's colour to `color` over `seconds`, from its colour when it starts.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float seconds, const Color3B& color);
    static TintTo* create(float seconds, uint8_t r, uint8_t g, uint8_t b) {
        return create(seconds, Color3B(r, g, b));
    }

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    TintTo(float seconds, const Color3B& color) : ActionInterval(seconds), end_(color) {}

    Color3B end_;
    Color3B start_;
};

}  // namespace sprout
