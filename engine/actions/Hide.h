/*
 * Declares an instant action with no fields of its own.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace sprout {

// Hides the node.
class Hide : public ActionInstant {
  public:
    static Hide* create();

    // Nothing needs copying, so a new object serves as the clone.
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float progress) override;

  protected:
    Hide() = default;
};

}  // namespace sprout
