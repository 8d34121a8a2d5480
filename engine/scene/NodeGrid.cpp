/*
 * Draws its subtree into an off-screen texture and shows that picture as a grid of tiles that
 * shrink away from the bottom-left to the top-right. While the effect is inactive it draws like a
 * plain node. Setting a progress value activates the effect, and each visit then asks tileScale
 * how large every tile should be.
 */
#include "engine/scene/NodeGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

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
    // At progress 1 every tile has scale 0, so the off-screen pass can be skipped.
    if (!isVisible() || progress_ >= 1.f) return;
    Size target = renderer.getTargetSize();
    int w = std::max(1, static_cast<int>(std::lround(target.width)));
    int h = std::max(1, static_cast<int>(std::lround(target.height)));
    // The texture is kept between frames and made anew only when the target's pixel size changes.
    if (!grab_ || grab_->getPixelsWide() != w || grab_->getPixelsHigh() != h)
        grab_ = Texture::createRenderTarget(w, h, "nodegrid");
    // Without an off-screen target the content is still drawn, only without the effect.
    if (!renderer.pushTarget(grab_.get())) {
        Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    // The texture still holds the last frame, and places the subtree leaves uncovered must stay
    // transparent.
    renderer.clearTarget(Color4B(0, 0, 0, 0));
    Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
    // Must come before the tiles are drawn, as they read from this texture and belong on the
    // previous target.
    renderer.popTarget();

    vertices_.clear();
    indices_.clear();
    const float tw = target.width / columns_, th = target.height / rows_;
    const Color4B white(255, 255, 255, 255);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < columns_; ++col) {
            float s = tileScale(col, row, columns_, rows_, progress_);
            if (s <= 0.f) continue;
            float x0 = col * tw, y0 = row * th;
            float cx = x0 + tw * 0.5f, cy = y0 + th * 0.5f;
            float hw = tw * 0.5f * s, hh = th * 0.5f * s;
            // The tile shows its own part of the picture, shrunk about its centre.
            float u0 = x0 / target.width, u1 = (x0 + tw) / target.width;
            // Rows count from the bottom while v runs from the top: with height 600 and 6 rows,
            // row 0 covers v from about 0.833 to 1.
            float v0 = 1.f - (y0 + th) / target.height, v1 = 1.f - y0 / target.height;
            // Taken from the buffer size and not from row and column, since tiles already gone add
            // no vertices.
            int base = static_cast<int>(vertices_.size());
            vertices_.push_back({{cx - hw, cy - hh}, {u0, v1}, white});
            vertices_.push_back({{cx + hw, cy - hh}, {u1, v1}, white});
            vertices_.push_back({{cx + hw, cy + hh}, {u1, v0}, white});
            vertices_.push_back({{cx - hw, cy + hh}, {u0, v0}, white});
            for (int k : {0, 1, 2, 0, 2, 3})
                indices_.push_back(base + k);
        }
    }
    renderer.drawTriangles(grab_.get(), vertices_.data(), vertices_.size(), indices_.data(),
                           indices_.size());
}

}  // namespace sprout
