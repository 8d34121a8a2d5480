#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace sprout {

// Where a picture can show anything: the eight-sided outline (bounds along x, y, x + y and
// x - y) around every texel whose alpha is not zero, grown by what linear filtering reaches.
// In texel units, origin at the picture's top-left. The renderer draws only this part of a
// quad: outside it every sample is fully transparent, which leaves the target unchanged, so the
// picture comes out the same with fewer pixels shaded (round and irregular pictures mostly).
class VisibleBounds {
  public:
    // The most corners clip() gives.
    static constexpr int kMaxCorners = 8;

    // No outline: the whole picture may be visible.
    VisibleBounds() = default;
    // The outline of `rgba` (w × h, four bytes a texel, alpha last).
    static VisibleBounds ofPixels(const std::vector<uint8_t>& rgba, int w, int h);
    // A w × h picture with nothing visible (a cleared render target).
    static VisibleBounds nothingIn(int w, int h);
    // Grows the outline to take in the box [x0, x1] × [y0, y1] of texels (what was drawn into
    // a render target there). Nothing changes while the outline is unknown.
    void addBox(float x0, float y0, float x1, float y1);

    // False when nothing was measured (the whole picture counts as visible).
    bool isKnown() const { return known_; }
    // True when no texel is visible.
    bool isNothing() const { return known_ && nothing_; }
    // True when every texel was measured fully opaque: any sample of the picture covers what
    // lies beneath it.
    bool isOpaque() const { return known_ && opaque_; }

    // The outline intersected with `texRect` (texel units), as a convex polygon in `out`
    // (clockwise on screen, y down); returns its corner count, 0 when nothing there is visible.
    // Returns -1 when the outline does not cut the rectangle by enough to be worth drawing
    // instead of it (or nothing is known): draw the rectangle.
    int clip(const Rect& texRect, Vec2 out[kMaxCorners]) const;

  private:
    bool known_ = false;
    bool nothing_ = false;
    bool opaque_ = false;
    float width_ = 0, height_ = 0;
    // Bounds of x, y, s = x + y and d = x - y over the visible area.
    float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    float minS_ = 0, maxS_ = 0, minD_ = 0, maxD_ = 0;
};

}  // namespace sprout
