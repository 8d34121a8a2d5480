/*
 * A plain width and height pair with scaling and exact comparison.
 */
#pragma once

namespace sprout {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // One side at or below zero is enough: 10 by 0 is empty.
    constexpr bool empty() const { return width <= 0.f || height <= 0.f; }
};

}  // namespace sprout
