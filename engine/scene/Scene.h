#pragma once

#include "engine/scene/Node.h"

namespace sprout {

// The root of a running scene graph; sized to the window.
class Scene : public Node {
  public:
    static Scene* create();
    const char* getTypeName() const override { return "scene"; }
    bool init() override;
};

}  // namespace sprout
