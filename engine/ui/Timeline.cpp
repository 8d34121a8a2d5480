/*
 * Turns keyframe tracks into property values on nodes. Track::apply() samples Position, Scale,
 * Rotation, Opacity and Color between two keys on every call, while Visible and Picture take the
 * value of the key in force and are written only when that key changes. Both ways rest on
 * keyIndexAt(), which needs the keys sorted by frame. Apart from these, resolve() finds a track's
 * node by child names, and one table translates property names in both directions.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"

namespace sprout {

namespace {

struct NamedProperty {
    Timeline::Property property;
    const char* name;
};
constexpr NamedProperty kProperties[] = {
    {Timeline::Property::Position, "position"}, {Timeline::Property::Scale, "scale"},
    {Timeline::Property::Rotation, "rotation"}, {Timeline::Property::Opacity, "opacity"},
    {Timeline::Property::Visible, "visible"},   {Timeline::Property::Picture, "picture"},
    {Timeline::Property::Color, "color"},
};

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to the nearest value: halfway from 10 to 21 is 15.5 and gives 16. The clamp keeps the
// cast in range should the eased progress lie outside 0 to 1.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(lerp(float(a), float(b), t));
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

}  // namespace

// upper_bound finds the first key after `frame`, and the one before it is in force. With keys at
// 0, 10 and 20, frame 10 gives index 1 and frame 25 gives 2. Of several keys on the same frame the
// last one wins.
size_t Timeline::Track::keyIndexAt(float frame) const {
    auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](float f, const Key& k) { return f < k.frame; });
    if (it == keys.begin()) return 0;
    return static_cast<size_t>(it - keys.begin()) - 1;
}

float Timeline::Track::easedProgress(float frame, size_t* index) const {
    size_t i = keyIndexAt(frame);
    *index = i;
    // Zero means "use key i alone". The samplers test for it before they touch key i + 1, which
    // does not exist when i is the last key.
    if (i + 1 >= keys.size() || frame <= keys[i].frame) return 0.f;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    float span = b.frame - a.frame;
    if (span <= 0.f) return 1.f;
    // With keys at frames 10 and 30, frame 15 gives 5 / 20 = 0.25 before easing.
    return applyEasing(a.easing, (frame - a.frame) / span);
}

Vec2 Timeline::Track::sampleVec2(float frame) const {
    size_t i = 0;
    float t = easedProgress(frame, &i);
    if (t == 0.f) return keys[i].vec;
    const Vec2& a = keys[i].vec;
    const Vec2& b = keys[i + 1].vec;
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

float Timeline::Track::sampleNumber(float frame) const {
    size_t i = 0;
    float t = easedProgress(frame, &i);
    if (t == 0.f) return keys[i].number;
    return lerp(keys[i].number, keys[i + 1].number, t);
}

Color3B Timeline::Track::sampleColor(float frame) const {
    size_t i = 0;
    float t = easedProgress(frame, &i);
    const Color3B& a = keys[i].color;
    if (t == 0.f) return a;
    const Color3B& b = keys[i + 1].color;
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t)};
}

void Timeline::Track::apply(Node* node, float frame, int* lastKey) const {
    // The samplers index into `keys` without a check of their own, so an empty track must stop
    // here.
    if (!node || keys.empty()) return;
    switch (property) {
        case Property::Position:
            node->setPosition(sampleVec2(frame));
            return;
        case Property::Scale: {
            Vec2 s = sampleVec2(frame);
            node->setScale(s.x, s.y);
            return;
        }
        case Property::Rotation:
            node->setRotation(sampleNumber(frame));
            return;
        case Property::Opacity:
            node->setOpacity(
                static_cast<uint8_t>(std::clamp(std::round(sampleNumber(frame)), 0.f, 255.f)));
            return;
        case Property::Color:
            node->setColor(sampleColor(frame));
            return;
        case Property::Visible:
        case Property::Picture:
            break;
    }
    int index = static_cast<int>(keyIndexAt(frame));
    if (lastKey) {
        // An unchanged key is not written again, so a picture is not set anew on each frame.
        // Callers store -1 to force a write, as no index is negative.
        if (*lastKey == index) return;
        *lastKey = index;
    }
    const Key& k = keys[static_cast<size_t>(index)];
    if (property == Property::Visible) {
        node->setVisible(k.flag);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setTexture(k.text);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
        bar->loadTexture(k.text);
    }
}

// Walks down one level per step, counting only children with the step's name. Among children a, b,
// a the step {a, 1} picks the third. An empty path gives `root` itself, and a step without a match
// makes the result null.
Node* Timeline::resolve(Node* root, const std::vector<PathStep>& path) {
    Node* node = root;
    for (const PathStep& step : path) {
        if (!node) return nullptr;
        Node* found = nullptr;
        int seen = 0;
        for (Node* child : node->getChildren()) {
            if (child->getName() != step.name) continue;
            if (seen++ == step.ordinal) {
                found = child;
                break;
            }
        }
        node = found;
    }
    return node;
}

const char* Timeline::propertyName(Property p) {
    for (const auto& n : kProperties)
        if (n.property == p) return n.name;
    return "?";
}

std::optional<Timeline::Property> Timeline::propertyFromName(std::string_view name) {
    for (const auto& n : kProperties)
        if (name == n.name) return n.property;
    return std::nullopt;
}

}  // namespace sprout
