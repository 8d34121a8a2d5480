#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace sprout {

// Puts the node at `position` at once.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);

    Place* clone() const override { return create(position_); }
    void update(float progress) override;

  protected:
    explicit Place(const Vec2& position) : position_(position) {}

    Vec2 position_;
};

}  // namespace sprout
