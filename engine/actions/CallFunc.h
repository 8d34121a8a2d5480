#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace sprout {

// Calls a function once (a step of a sequence, or on the next frame when run alone). The
// function may stop or start actions, including the sequence it belongs to.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> func);

    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float progress) override;

  protected:
    explicit CallFunc(std::function<void()> func) : func_(std::move(func)) {}

    std::function<void()> func_;
};

}  // namespace sprout
