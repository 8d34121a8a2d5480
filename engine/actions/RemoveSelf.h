#pragma once

#include "engine/actions/ActionInstant.h"

namespace sprout {

// Removes the node from its parent (with clean-up by default, which also stops its actions).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override { return create(cleanup_); }
    void update(float progress) override;

  protected:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    bool cleanup_;
};

}  // namespace sprout
