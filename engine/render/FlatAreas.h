#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"

namespace sprout {

// Where a picture is one colour. The picture is cut along a grid of kCell × kCell texels; a cell
// is flat when it and the ring of texels around it that linear filtering reads (one texel a
// side, inside the picture) all hold the same premultiplied texel: every sample taken inside
// the cell is that texel, whatever the scale. Each row of cells is cut into runs: of flat cells
// of one colour and of cells to sample ("detail"), left to right; a run the same as one in the
// row above (same columns, kind and colour) lengthens that one's piece. Fully transparent flat
// pieces are left out (they draw nothing). A software GL spends
// most of a textured pixel's cost sampling the texture: a flat piece filled as a plain colour
// costs a small part of that.
//
// Pieces meet along the grid's lines, at T-junctions where a taller piece borders several: drawn
// through a transform without rotation or shear, every vertex on a line lands exactly on it, so
// no pixel is covered twice or left out.
class FlatAreas {
  public:
    static constexpr int kCell = 16;

    struct Piece {
        Rect texels;  // origin at the picture's top-left, y down
        bool flat = false;
        uint8_t texel[4] = {0, 0, 0, 0};  // premultiplied; flat pieces only
    };

    // No flat areas: the picture is sampled whole.
    FlatAreas() = default;
    // The flat areas of `rgba` (w × h, premultiplied, four bytes a texel). Nothing is kept when
    // the flat cells cover less than a quarter of the picture, or the picture is smaller than
    // four cells a side: drawing it as one quad is then as cheap.
    static FlatAreas ofPixels(const std::vector<uint8_t>& rgba, int w, int h);

    bool isEmpty() const { return pieces_.empty(); }
    const std::vector<Piece>& getPieces() const { return pieces_; }
    // Texels in flat cells (transparent ones included).
    double getFlatTexels() const { return flatTexels_; }

  private:
    std::vector<Piece> pieces_;
    double flatTexels_ = 0;
};

}  // namespace sprout
