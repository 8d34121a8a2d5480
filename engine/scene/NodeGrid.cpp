#include "engine/scene/NodeGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace sprout {

namespace {
// Share of the whole effect during which one tile shrinks; the rest staggers the tiles along
// the diagonal.
constexpr float kTileShare = 0.5f;
}  // namespace

NodeGrid* NodeGrid::create() {
    return createHelper(new NodeGrid());
}

NodeGrid::~NodeGrid() = default;

void NodeGrid::setGridSize(int columns, int rows) {
    // The lower bound also protects the divisions by the column and row counts in visit.
    if (columns < 1 || rows < 1 || columns > 256 || rows > 256) {
        log("NodeGrid: grid of %d x %d tiles refused; keeping %d x %d", columns, rows, columns_,
            rows_);
        return;
    }
    columns_ = columns;
    rows_ = rows;
}

void NodeGrid::setTileProgress(float t) {
    progress_ = std::clamp(t, 0.f, 1.f);
    // Even progress 0 switches to the off-screen path, with every tile at full size.
    active_ = true;
}

float NodeGrid::tileScale(int column, int row, int columns, int rows, float t) {
    int span = (columns - 1) + (rows - 1);
    // Position of the tile along the diagonal: 0 at the bottom-left, 1 at the top-right.
    float d = span > 0 ? static_cast<float>(column + row) / static_cast<float>(span) : 0.f;
    // Start times spread over the first half, and each tile takes the other half to shrink. On a 3
    // x 3 grid at t = 0.5, tile (0, 0) starts at 0 and is gone, tile (1, 1) starts at 0.25 and has
    // scale 0.5, and tile (2, 2) is just starting at scale 1.
    float start = d * (1.f - kTileShare);
    float s = 1.f - (t - start) / kTileShare;
    return std::clamp(s, 0.f, 1.f);
}

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                     uint8_t parentOpacity, const Color3B& parentColor) {
    if (!active_) {
        Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    if (!isVisible() || progress_ >= 1.f) return;
    // Each tile draws the subtree through a shrink about the tile's centre, clipped to the
    // shrunk tile: the same picture as drawing the whole subtree once and cutting it into
    // tiles, without drawing into an offscreen picture and reading it back every frame (which
    // stalls software rasterisers for seconds).
    Size target = renderer.getTargetSize();
    const float tw = target.width / columns_, th = target.height / rows_;
    bool whole = true;
    for (int row = 0; row < rows_ && whole; ++row)
        for (int col = 0; col < columns_ && whole; ++col)
            whole = tileScale(col, row, columns_, rows_, progress_) >= 1.f;
    if (whole) {
        Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < columns_; ++col) {
            float s = tileScale(col, row, columns_, rows_, progress_);
            if (s <= 0.f) continue;
            float cx = (col + 0.5f) * tw, cy = (row + 0.5f) * th;
            float hw = tw * 0.5f * s, hh = th * 0.5f * s;
            AffineTransform shrink{s, 0.f, 0.f, s, cx - s * cx, cy - s * cy};
            renderer.pushClipRect(Rect(cx - hw, cy - hh, 2.f * hw, 2.f * hh));
            Node::visit(renderer, shrink.concat(parentToWorld), parentOpacity, parentColor);
            renderer.popClipRect();
        }
    }
    // The tiles left the subtree's world transforms shrunk; one visit that draws nothing puts
    // them back for hit tests.
    renderer.pushClipRect(Rect(0.f, 0.f, 0.f, 0.f));
    Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
    renderer.popClipRect();
}

}  // namespace sprout
