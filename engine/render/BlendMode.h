#pragma once

namespace sprout {

// How a draw combines with what is already there. Colours are premultiplied by alpha everywhere
// (see Texture.h), so Normal is "one, one minus source alpha" and Additive is "one, one".
enum class BlendMode {
    Normal,
    Additive,
};

}  // namespace sprout
