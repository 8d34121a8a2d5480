#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace sprout {

// One finger (or the mouse) on the screen, from down to up. Locations are world points
// (y grows upwards), as node-space conversions expect.
class Touch : public Ref {
  public:
    // An autoreleased touch that starts at `location`.
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    // Where the touch was before its last move (its start before any move).
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Records a move to `location` (the dispatcher does this before calling listeners).
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace sprout
