#pragma once

#include "engine/scene/Node.h"

namespace sprout {

// A plain full-window container.
class Layer : public Node {
  public:
    static Layer* create();
    const char* getTypeName() const override { return "layer"; }
    bool init() override;
};

}  // namespace sprout
