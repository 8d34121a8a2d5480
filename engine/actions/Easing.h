#pragma once

#include <optional>
#include <string_view>

namespace sprout {

// The one table of easing curves: the ease actions (EaseSineIn, ...) and the timelines of scene
// files both use it. Each maps the linear progress t in [0, 1] to the eased progress (0 at t = 0,
// 1 at t = 1; "back" and "elastic" overshoot in between).
enum class Easing {
    Linear,
    Constant,  // holds the earlier key's value until the next key
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticOut,
    BounceOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
};

// The eased progress for `t` (clamped to [0, 1] first).
float applyEasing(Easing easing, float t);

// The curve named `name` in a scene file ("linear", "sineIn", "backOut", ...), or nothing.
std::optional<Easing> easingFromName(std::string_view name);
// The scene-file name of a curve.
const char* easingName(Easing easing);

}  // namespace sprout
