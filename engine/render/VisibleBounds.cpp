#include "engine/render/VisibleBounds.h"

#include <algorithm>
#include <cmath>

namespace sprout {

namespace {

// Linear filtering reads texels up to half a texel beyond a sample point; one texel of margin
// covers that and the rounding of interpolated texture coordinates.
constexpr float kMargin = 1.f;
// The outline replaces the rectangle only when it leaves out at least this share of it.
constexpr float kWorthCutting = 0.1f;

// Keeps the part of the convex polygon `in` (n corners) where f(p) >= 0; returns the new count.
template <class F>
int clipBy(const Vec2* in, int n, Vec2* out, F f) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = in[i];
        const Vec2& b = in[(i + 1) % n];
        float fa = f(a), fb = f(b);
        if (fa >= 0) out[m++] = a;
        if ((fa > 0 && fb < 0) || (fa < 0 && fb > 0)) {
            float t = fa / (fa - fb);
            out[m++] = a + (b - a) * t;
        }
    }
    return m;
}

}  // namespace

VisibleBounds VisibleBounds::ofPixels(const std::vector<uint8_t>& rgba, int w, int h) {
    VisibleBounds b = nothingIn(w, h);
    if (!b.known_ || rgba.size() < static_cast<size_t>(w) * h * 4) return VisibleBounds();
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba.data() + static_cast<size_t>(y) * w * 4;
        int first = 0;
        while (first < w && row[first * 4 + 3] == 0)
            ++first;
        if (first == w) {
            opaque = false;
            continue;
        }
        int last = w - 1;
        while (row[last * 4 + 3] == 0)
            --last;
        // Opaque until the first texel that is not (most pictures with any transparency stop
        // at their first texel).
        for (int x = 0; opaque && x < w; ++x)
            opaque = row[x * 4 + 3] == 255;
        // The extremes of x + y and x - y over a row's visible texels lie at its two ends.
        b.addBox(static_cast<float>(first), static_cast<float>(y), static_cast<float>(last + 1),
                 static_cast<float>(y + 1));
    }
    b.opaque_ = opaque;
    return b;
}

VisibleBounds VisibleBounds::nothingIn(int w, int h) {
    VisibleBounds b;
    if (w <= 0 || h <= 0) return b;
    b.known_ = true;
    b.nothing_ = true;
    b.width_ = static_cast<float>(w);
    b.height_ = static_cast<float>(h);
    return b;
}

void VisibleBounds::addBox(float x0, float y0, float x1, float y1) {
    if (!known_) return;
    x0 -= kMargin, y0 -= kMargin, x1 += kMargin, y1 += kMargin;
    if (nothing_) {
        nothing_ = false;
        minX_ = x0, maxX_ = x1, minY_ = y0, maxY_ = y1;
        minS_ = x0 + y0, maxS_ = x1 + y1, minD_ = x0 - y1, maxD_ = x1 - y0;
        return;
    }
    minX_ = std::min(minX_, x0);
    maxX_ = std::max(maxX_, x1);
    minY_ = std::min(minY_, y0);
    maxY_ = std::max(maxY_, y1);
    minS_ = std::min(minS_, x0 + y0);
    maxS_ = std::max(maxS_, x1 + y1);
    minD_ = std::min(minD_, x0 - y1);
    maxD_ = std::max(maxD_, x1 - y0);
}

int VisibleBounds::clip(const Rect& texRect, Vec2 out[kMaxCorners]) const {
    if (!known_) return -1;
    float rx0 = texRect.getMinX(), rx1 = texRect.getMaxX();
    float ry0 = texRect.getMinY(), ry1 = texRect.getMaxY();
    // Outside the picture the sampler repeats its edge texels: the outline says nothing there.
    if (!(rx1 > rx0 && ry1 > ry0) || rx0 < 0 || ry0 < 0 || rx1 > width_ || ry1 > height_) return -1;
    if (nothing_) return 0;
    float x0 = std::max(rx0, minX_), x1 = std::min(rx1, maxX_);
    float y0 = std::max(ry0, minY_), y1 = std::min(ry1, maxY_);
    if (x1 <= x0 || y1 <= y0) return 0;
    // Room for one more corner per cut than the result may have.
    Vec2 a[kMaxCorners + 1] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Vec2 b[kMaxCorners + 1];
    int n = 4;
    n = clipBy(a, n, b, [this](const Vec2& p) { return p.x + p.y - minS_; });
    n = clipBy(b, n, a, [this](const Vec2& p) { return maxS_ - (p.x + p.y); });
    n = clipBy(a, n, b, [this](const Vec2& p) { return p.x - p.y - minD_; });
    n = clipBy(b, n, a, [this](const Vec2& p) { return maxD_ - (p.x - p.y); });
    if (n < 3) return 0;
    if (n > kMaxCorners) return -1;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = a[i];
        const Vec2& q = a[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    area = std::fabs(area) / 2;
    if (area > (1.f - kWorthCutting) * (rx1 - rx0) * (ry1 - ry0)) return -1;
    std::copy(a, a + n, out);
    return n;
}

}  // namespace sprout
