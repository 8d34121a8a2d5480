/*
 * Declares an instant action that adds no fields of its own, so clone() simply creates a fresh
 * one.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace sprout {

// Makes the node visible.
class Show : public ActionInstant {
  public:
    static Show* create();

    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float progress) override;

  protected:
    Show() = default;
};

}  // namespace sprout
