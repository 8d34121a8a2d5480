/*
 * Finds the one-colour parts of a picture in two passes over a grid of cells. The first compares a
 * cell and its ring with a single texel and totals the area of the cells that pass; too small a
 * total ends the work with an empty result. The second goes down the rows of cells, cuts them into
 * runs, and either lengthens a piece begun higher up or appends a new one.
 */
#include "engine/render/FlatAreas.h"

#include <algorithm>
#include <cstring>

namespace sprout {

namespace {

// Reads the four bytes as one word through memcpy, which needs no alignment. The word's value
// depends on the machine's byte order, so it serves for comparing, for the all-zero test and for
// copying back to bytes, not for picking out channels.
uint32_t texelAt(const uint8_t* rgba, int w, int x, int y) {
    uint32_t v;
    std::memcpy(&v, rgba + (static_cast<size_t>(y) * w + x) * 4, 4);
    return v;
}

}  // namespace

FlatAreas FlatAreas::ofPixels(const std::vector<uint8_t>& rgba, int w, int h) {
    FlatAreas out;
    // The side tests come first, so a negative side returns before it is cast to size_t.
    if (w < 4 * kCell || h < 4 * kCell || rgba.size() < static_cast<size_t>(w) * h * 4) return out;
    const uint8_t* px = rgba.data();
    // Rounded up so that a partial cell at the right or bottom counts: 70 texels make 5 columns,
    // the last 6 texels wide.
    const int cols = (w + kCell - 1) / kCell, rows = (h + kCell - 1) / kCell;
    // Per cell: flat, and its texel.
    std::vector<uint8_t> flat(static_cast<size_t>(cols) * rows, 0);
    std::vector<uint32_t> colour(flat.size(), 0);
    double flatTexels = 0;
    for (int cy = 0; cy < rows; ++cy) {
        // The cell with its ring, kept inside the picture (beyond its edge, sampling repeats
        // the edge texels).
        const int y0 = std::max(0, cy * kCell - 1), y1 = std::min(h, (cy + 1) * kCell + 1);
        for (int cx = 0; cx < cols; ++cx) {
            // With 16-texel cells, column 1 compares texels 15 to 32: its own 16 to 31 and one
            // more on either side.
            const int x0 = std::max(0, cx * kCell - 1), x1 = std::min(w, (cx + 1) * kCell + 1);
            const uint32_t c = texelAt(px, w, x0, y0);
            bool same = true;
            for (int y = y0; y < y1 && same; ++y) {
                const uint8_t* row = px + (static_cast<size_t>(y) * w + x0) * 4;
                for (int x = 0; x < x1 - x0; ++x) {
                    uint32_t v;
                    std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
                    if (v != c) {
                        same = false;
                        break;
                    }
                }
            }
            if (!same) continue;
            const size_t i = static_cast<size_t>(cy) * cols + cx;
            flat[i] = 1;
            colour[i] = c;
            // The area leaves out the ring, which belongs to the neighbouring cells, and stops at
            // the picture's edge.
            const int cw = std::min(w, (cx + 1) * kCell) - cx * kCell;
            const int ch = std::min(h, (cy + 1) * kCell) - cy * kCell;
            flatTexels += static_cast<double>(cw) * ch;
        }
    }
    if (flatTexels * 4 < static_cast<double>(w) * h) return out;
    out.flatTexels_ = flatTexels;
    // Runs of each row; a run the same as one of the row above (same columns, kind and colour)
    // makes that piece one row taller.
    struct Run {
        int from, to;  // cells [from, to)
        bool flat;
        uint32_t colour;
        // An index stays good when push_back moves the pieces; a pointer would not.
        size_t piece;  // index in pieces_, or npos when left out
    };
    constexpr size_t npos = static_cast<size_t>(-1);
    std::vector<Run> above, here;
    for (int cy = 0; cy < rows; ++cy) {
        const float top = static_cast<float>(cy * kCell);
        const float height = static_cast<float>(std::min(h, (cy + 1) * kCell) - cy * kCell);
        here.clear();
        size_t a = 0;  // runs of the row above start at or after this one's
        for (int cx = 0; cx < cols;) {
            const size_t i = static_cast<size_t>(cy) * cols + cx;
            int end = cx + 1;
            while (end < cols) {
                const size_t j = static_cast<size_t>(cy) * cols + end;
                if (flat[j] != flat[i] || (flat[i] && colour[j] != colour[i])) break;
                ++end;
            }
            Run run{cx, end, flat[i] != 0, flat[i] ? colour[i] : 0u, npos};
            // Runs are in column order in both rows, so `a` never has to go back.
            while (a < above.size() && above[a].from < cx)
                ++a;
            const bool transparent = run.flat && run.colour == 0;
            if (a < above.size() && above[a].from == run.from && above[a].to == run.to &&
                above[a].flat == run.flat && above[a].colour == run.colour) {
                // A transparent run hands npos down the rows, so the whole column of them stays
                // without a piece.
                run.piece = above[a].piece;
                if (run.piece != npos) out.pieces_[run.piece].texels.size.height += height;
            } else if (!transparent) {
                Piece piece;
                piece.flat = run.flat;
                const float left = static_cast<float>(cx * kCell);
                piece.texels =
                    Rect(left, top, static_cast<float>(std::min(w, end * kCell)) - left, height);
                if (piece.flat) std::memcpy(piece.texel, &run.colour, 4);
                run.piece = out.pieces_.size();
                out.pieces_.push_back(piece);
            }
            here.push_back(run);
            cx = end;
        }
        std::swap(above, here);
    }
    return out;
}

}  // namespace sprout
