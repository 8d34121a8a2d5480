/*
 * Turns linear progress into eased progress by closed formulas, and translates curves to and from
 * their scene-file names. The calls share no mutable state and can come in any order. Progress
 * passes the end guards first, then one switch case; both name lookups scan the same table.
 */
#include "engine/actions/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sprout {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kBack = 1.70158f;  // the usual overshoot (about 10 %)

// Four parabolas of equal steepness, each shifted to its own centre and raised so that neighbours
// meet at 1. For t = 0.5 the second applies: t becomes about -0.045, and the result is 0.0156 +
// 0.75, about 0.766.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct Named {
    Easing easing;
    const char* name;
};
// A curve without a row here cannot be found by name, and easingName would give it as "linear".
constexpr Named kNames[] = {
    {Easing::Linear, "linear"},
    {Easing::Constant, "constant"},
    {Easing::SineIn, "sineIn"},
    {Easing::SineOut, "sineOut"},
    {Easing::SineInOut, "sineInOut"},
    {Easing::QuadIn, "quadIn"},
    {Easing::QuadOut, "quadOut"},
    {Easing::QuadInOut, "quadInOut"},
    {Easing::CubicIn, "cubicIn"},
    {Easing::CubicOut, "cubicOut"},
    {Easing::CubicInOut, "cubicInOut"},
    {Easing::BackIn, "backIn"},
    {Easing::BackOut, "backOut"},
    {Easing::BackInOut, "backInOut"},
    {Easing::ElasticOut, "elasticOut"},
    {Easing::BounceOut, "bounceOut"},
    {Easing::ExponentialIn, "expoIn"},
    {Easing::ExponentialOut, "expoOut"},
    {Easing::ExponentialInOut, "expoInOut"},
};

}  // namespace

float applyEasing(Easing easing, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    // The ends are exact whatever the formula gives: ExponentialIn would start at 2^-10, not 0,
    // and Constant makes its jump to 1 here.
    if (t >= 1.f) return 1.f;
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::Constant:
            return 0.f;
        case Easing::SineIn:
            return 1.f - std::cos(t * kHalfPi);
        case Easing::SineOut:
            return std::sin(t * kHalfPi);
        case Easing::SineInOut:
            return 0.5f * (1.f - std::cos(t * 2.f * kHalfPi));
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return t * (2.f - t);
        case Easing::QuadInOut:
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Easing::CubicIn:
            return t * t * t;
        case Easing::CubicOut: {
            float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Easing::CubicInOut: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Easing::BackIn:
            return t * t * ((kBack + 1.f) * t - kBack);
        case Easing::BackOut: {
            float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case Easing::BackInOut: {
            // Each half is scaled by 0.5, so the larger factor keeps the overshoot near 10 %: t =
            // 0.25 gives about -0.1.
            const float s = kBack * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Easing::ElasticOut: {
            const float period = 0.3f;
            // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0 and
            // then swings around 1 with shrinking amplitude.
            return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * kPi) / period) +
                   1.f;
        }
        case Easing::BounceOut:
            return bounceOut(t);
        case Easing::ExponentialIn:
            return std::pow(2.f, 10.f * (t - 1.f));
        case Easing::ExponentialOut:
            return 1.f - std::pow(2.f, -10.f * t);
        case Easing::ExponentialInOut:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
            if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
            return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    }
    return t;
}

std::optional<Easing> easingFromName(std::string_view name) {
    // The match is exact and case-sensitive.
    for (const Named& n : kNames)
        if (name == n.name) return n.easing;
    return std::nullopt;
}

const char* easingName(Easing easing) {
    for (const Named& n : kNames)
        if (n.easing == easing) return n.name;
    return "linear";
}

}  // namespace sprout
