#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Easing.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace sprout {

class Node;

// The animation stored with a layout: per animated node and property, keyframes on a frame
// axis. Immutable once read; TimelineAction plays it on a loaded node tree. Frame f is
// f / fps seconds after frame 0.
class Timeline {
  public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Picture, Color };

    // One keyframe. Only the field of the track's property is meaningful.
    struct Key {
        float frame = 0.f;
        Easing easing = Easing::Linear;  // towards the next key
        Vec2 vec;                        // position, scale
        float number = 0.f;              // rotation, opacity
        bool flag = true;                // visible
        Color3B color;                   // color
        std::string text;                // picture
    };

    // One step of a path from the root: the `ordinal`-th child called `name` (0 = the first).
    struct PathStep {
        std::string name;
        int ordinal = 0;
    };

    struct Track {
        std::string label;           // how the file named the node (for log lines)
        std::vector<PathStep> path;  // empty: the root itself
        Property property = Property::Position;
        std::vector<Key> keys;  // sorted by frame, at least one

        // Index of the last key at or before `frame` (0 before the first key).
        size_t keyIndexAt(float frame) const;
        // Sets this track's value at `frame` on `node`. Discrete properties (visible, picture)
        // are only written when the key in force differs from `*lastKey`, which is updated;
        // pass null to always write.
        void apply(Node* node, float frame, int* lastKey) const;
        // Sampled values at `frame` (the numeric ones are interpolated with the earlier key's
        // easing; discrete ones hold the earlier key's value).
        Vec2 sampleVec2(float frame) const;
        float sampleNumber(float frame) const;
        Color3B sampleColor(float frame) const;
        const Key& heldKey(float frame) const { return keys[keyIndexAt(frame)]; }

      private:
        // Index of the earlier key and the eased progress towards the next one.
        float easedProgress(float frame, size_t* index) const;
    };

    float fps = 60.f;
    float duration = 0.f;  // in frames; the last frame of the animation
    std::vector<Track> tracks;

    bool empty() const { return tracks.empty(); }

    // The node under `root` that `path` leads to, or null.
    static Node* resolve(Node* root, const std::vector<PathStep>& path);

    static const char* propertyName(Property p);
    static std::optional<Property> propertyFromName(std::string_view name);
};

}  // namespace sprout
