#pragma once

#include <cstdint>
#include <string>

namespace sprout {
class Node;
}

// Where a loaded layout is pinned in the window.
enum ALIGNTYPE : int32_t {
    ALIGN_NONE = 1,
    ALIGN_CENTER = 2,
    ALIGN_LEFT_BOTTOM = 3,
    ALIGN_LEFT_TOP = 4,
    ALIGN_LEFT_CENTER = 5,
    ALIGN_CENTER_TOP = 6,
    ALIGN_RIGHT_BOTTOM = 7,
    ALIGN_RIGHT_TOP = 8,
    ALIGN_RIGHT_CENTER = 9,
    ALIGN_CENTER_BOTTOM = 10,
};

// How a loaded layout is scaled to the window.
enum SCALETYPE : int32_t {
    SCALE_NONE = 1,
    SCALE_BIG = 2,
    SCALE_SMALL = 3,
    SCALE_FULL = 4,
    SCALE_FULL_X = 5,
    SCALE_FULL_Y = 6,
};

// Loads the scene files that every screen is laid out in, scales the loaded node by one rule
// and pins it to an edge, a corner or the centre of the window by another. The design size, not
// the node's content size, is the area that is aligned. Values outside the tables leave the
// file's own scale and put the node at (0, 0). A file that cannot be loaded gives an empty node
// (the reader logs it), so the view that asked for it stays inert.
class OrvoReaderManager {
  public:
    // The timeline of a layout loaded by getActionNodeFromStudio carries this tag.
    static constexpr int kTimelineTag = 1101;

    static sprout::Node* getNodeFromStudio(std::string file, ALIGNTYPE align, SCALETYPE scale,
                                           float w, float h);
    // Portrait layouts: design size 680 x 1024; centre and centre-bottom keep the stored anchor.
    static sprout::Node* getNodeFromStudio680_1024(std::string file, ALIGNTYPE align,
                                                   SCALETYPE scale);
    // A 1024 x 768 layout already playing its own timeline from frame 0.
    static sprout::Node* getActionNodeFromStudio(std::string file, ALIGNTYPE align, SCALETYPE scale,
                                                 bool loop);

    // The scale and placement steps alone, on a node already loaded (portrait selects the
    // 680 x 1024 rules; w and h are then ignored).
    static void applyLayout(sprout::Node* node, ALIGNTYPE align, SCALETYPE scale, float w, float h,
                            bool portrait);
};
