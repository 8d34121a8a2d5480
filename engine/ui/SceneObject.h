#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/json/JsonValue.h"
#include "engine/ui/SceneKey.h"

namespace sprout {

// One JSON object of a scene file (a node, a track, a key) with typed getters. A key that is
// missing gives the fallback silently; a key of the wrong type or out of range gives the
// fallback (or the clamped value) and a log line naming the file, the node and the key.
// Node types registered with SceneReader read their own keys through it.
class SceneObject {
  public:
    // Numbers beyond this magnitude are refused (coordinates, sizes, scales...).
    static constexpr float kMaxMagnitude = 1e7f;

    // `where` names the object in log lines (for example `node "ren/yan"`); `quiet` suppresses
    // the log lines (a second pass over an already reported object); `problems`, when given,
    // counts them.
    SceneObject(JsonValue value, std::string file, std::string where, bool quiet = false,
                int* problems = nullptr);

    JsonValue json() const { return value_; }
    const std::string& getFileName() const { return file_; }
    const std::string& getWhere() const { return where_; }
    bool isObject() const;
    // Keys are usually literals ("position"), placed among the format's keys when compiled.
    bool has(SceneKey key) const { return member(key) != nullptr; }
    // The member `key`; the missing value when the object has none.
    JsonValue value(SceneKey key) const { return JsonValue::fromRaw(member(key)); }

    std::string getString(SceneKey key, const std::string& fallback = {}) const;
    float getFloat(SceneKey key, float fallback, float min = -kMaxMagnitude,
                   float max = kMaxMagnitude) const;
    int getInt(SceneKey key, int fallback, int min = -2147483647 - 1, int max = 2147483647) const;
    bool getBool(SceneKey key, bool fallback) const;
    // [x, y]
    Vec2 getVec2(SceneKey key, const Vec2& fallback) const;
    // [w, h], both 0 or more.
    Size getSize(SceneKey key, const Size& fallback) const;
    // [r, g, b], each 0-255.
    Color3B getColor(SceneKey key, const Color3B& fallback) const;

    // A log line about this object: `scene file "<file>": <where>: <message>`.
    void warn(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // The same checks on a bare value (array items, key values); `what` names it in log lines.
    bool readFloat(JsonValue v, const char* what, float min, float max, float* out) const;
    bool readVec2(JsonValue v, const char* what, Vec2* out) const;
    bool readColor(JsonValue v, const char* what, Color3B* out) const;

  private:
    // A const rapidjson::Value*, or null.
    const void* member(SceneKey key) const {
        return key.slot() >= 0 ? indexed_[key.slot()] : memberByName(key.name());
    }
    const void* memberByName(const char* key) const;
    void indexMembers();

    JsonValue value_;
    // The members under the format's keys, found in one pass when the object is made (the
    // first of duplicates, as a lookup by name finds); other keys are looked up by name.
    const void* indexed_[SceneKey::kCount] = {};
    std::string file_;
    std::string where_;
    bool quiet_;
    int* problems_;
};

}  // namespace sprout
