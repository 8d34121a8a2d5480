#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace sprout {

// One corner of a drawn triangle: position in world points (y up), texture coordinate
// (0..1, v from the top of the picture) and colour with straight alpha (tint rgb, opacity in a).
// The renderer premultiplies the colour when it submits the vertex.
struct RenderVertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

}  // namespace sprout
