#pragma once

#include "engine/scene/Node.h"

namespace sprout {

// A node whose drawing (itself and its subtree) can be run through a tile effect: while the
// grid is active the current target (the window) is cut into a grid of tiles, each showing its
// own part of the subtree's picture (the subtree is drawn once per tile, shrunk about the
// tile's centre and clipped to it). The tile effect built in is
// the fade-out towards the top-right corner: with progress t from 0 to 1 the tiles shrink
// towards their centres in a diagonal sweep that starts at the bottom-left tile and ends at the
// top-right one (TiledFadeOutTR drives it over a duration). Inactive, it draws like any node.
class NodeGrid : public Node {
  public:
    static NodeGrid* create();
    ~NodeGrid() override;

    // Tiles across and up (8 × 8 for the loading curtain).
    void setGridSize(int columns, int rows);
    int getGridColumns() const { return columns_; }
    int getGridRows() const { return rows_; }

    // Turns the tile drawing on with progress `t` (clamped to 0..1).
    void setTileProgress(float t);
    float getTileProgress() const { return progress_; }
    void setGridActive(bool active) { active_ = active; }
    bool isGridActive() const { return active_; }

    // Scale (1 whole, 0 gone) of tile (column, row), counted from the bottom-left, at progress t.
    static float tileScale(int column, int row, int columns, int rows, float t);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    const char* getTypeName() const override { return "nodegrid"; }

  protected:
    NodeGrid() = default;

  private:
    int columns_ = 8;
    int rows_ = 8;
    float progress_ = 0.f;
    bool active_ = false;
};

}  // namespace sprout
