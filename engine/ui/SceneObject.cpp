/*
 * Reads typed values out of one JSON object and reports the unusable ones. The constructor indexes
 * the object's members once, and member() then gives a getter a pointer to the rapidjson value, or
 * null. Getters for floats, vectors, sizes and colours hand that value to the read functions,
 * which check it, log through warn() and write their output only on success. The pointers refer to
 * the parsed document, so it has to outlive the object.
 */
#include "engine/ui/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/base/Log.h"
#include "rapidjson/document.h"

namespace sprout {

namespace {

const rapidjson::Value kNull;

// The parsed value behind a view (a null value for the missing one).
const rapidjson::Value& raw(JsonValue v) {
    return v.exists() ? *static_cast<const rapidjson::Value*>(v.raw()) : kNull;
}

}  // namespace

SceneObject::SceneObject(JsonValue value, std::string file, std::string where, bool quiet,
                         int* problems)
    : value_(value),
      file_(std::move(file)),
      where_(std::move(where)),
      quiet_(quiet),
      problems_(problems) {
    indexMembers();
}

// A member whose name has no slot is passed over here and found by memberByName() when asked for.
// With {"z": 1, "z": 2} the slot keeps 1. A value that is not an object leaves the slots null, so
// the getters give their fallbacks.
void SceneObject::indexMembers() {
    const rapidjson::Value& o = raw(value_);
    if (!o.IsObject()) return;
    for (auto m = o.MemberBegin(); m != o.MemberEnd(); ++m) {
        int k = SceneKey::slotOf(m->name.GetString(), m->name.GetStringLength());
        if (k >= 0 && !indexed_[k]) indexed_[k] = &m->value;
    }
}

bool SceneObject::isObject() const {
    return value_.isObject();
}

const void* SceneObject::memberByName(const char* key) const {
    const rapidjson::Value& o = raw(value_);
    if (!o.IsObject()) return nullptr;
    auto it = o.FindMember(key);
    return it == o.MemberEnd() ? nullptr : &it->value;
}

// A quiet object returns before the count, so a second pass adds no problems. A message longer
// than the buffer is cut short by vsnprintf.
void SceneObject::warn(const char* format, ...) const {
    if (quiet_) return;
    if (problems_) ++*problems_;
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (where_.empty()) {
        log("scene file \"%s\": %s", file_.c_str(), buf);
    } else {
        log("scene file \"%s\": %s: %s", file_.c_str(), where_.c_str(), buf);
    }
}

// A clamped number still counts as read: 300 with a range of 0 to 255 logs one line, stores 255
// and returns true. A wrong type, or a magnitude above kMaxMagnitude, returns false and leaves
// `out` as it was.
bool SceneObject::readFloat(JsonValue value, const char* what, float min, float max,
                            float* out) const {
    const rapidjson::Value& v = raw(value);
    if (!v.IsNumber()) {
        warn("bad value for \"%s\" (a number expected)", what);
        return false;
    }
    double d = v.GetDouble();
    // This comes before the clamp, so an absurd number is refused instead of being pulled to the
    // nearest limit: 1e9 for a 0 to 255 value returns false, not 255.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
        warn("bad value for \"%s\" (%g is out of range)", what, d);
        return false;
    }
    if (d < min || d > max) {
        warn("bad value for \"%s\" (%g, expected %g to %g; clamped)", what, d, double(min),
             double(max));
        d = std::clamp(d, double(min), double(max));
    }
    *out = static_cast<float>(d);
    return true;
}

bool SceneObject::readVec2(JsonValue value, const char* what, Vec2* out) const {
    const rapidjson::Value& v = raw(value);
    if (!v.IsArray() || v.Size() != 2) {
        warn("bad value for \"%s\" ([x, y] expected)", what);
        return false;
    }
    // Filled first and copied at the end, so a bad second item does not leave `out` half written.
    Vec2 r;
    if (!readFloat(JsonValue::fromRaw(&v[0]), what, -kMaxMagnitude, kMaxMagnitude, &r.x) ||
        !readFloat(JsonValue::fromRaw(&v[1]), what, -kMaxMagnitude, kMaxMagnitude, &r.y))
        return false;
    *out = r;
    return true;
}

bool SceneObject::readColor(JsonValue value, const char* what, Color3B* out) const {
    const rapidjson::Value& v = raw(value);
    if (!v.IsArray() || v.Size() != 3) {
        warn("bad value for \"%s\" ([r, g, b] expected)", what);
        return false;
    }
    uint8_t c[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        float f = 0;
        if (!readFloat(JsonValue::fromRaw(&v[i]), what, 0.f, 255.f, &f)) return false;
        // The range given to readFloat() keeps the rounded value within a byte: 127.6 becomes 128,
        // and 300 has already been clamped to 255.
        c[i] = static_cast<uint8_t>(std::lround(f));
    }
    *out = {c[0], c[1], c[2]};
    return true;
}

std::string SceneObject::getString(SceneKey key, const std::string& fallback) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    if (!v) return fallback;
    if (!v->IsString()) {
        warn("bad value for \"%s\" (a string expected)", key.name());
        return fallback;
    }
    return std::string(v->GetString(), v->GetStringLength());
}

// The limits apply to the value in the file, not to `fallback`, which is returned as given.
float SceneObject::getFloat(SceneKey key, float fallback, float min, float max) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    float out = fallback;
    if (v && !readFloat(JsonValue::fromRaw(v), key.name(), min, max, &out)) return fallback;
    return out;
}

int SceneObject::getInt(SceneKey key, int fallback, int min, int max) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    if (!v) return fallback;
    // IsInt() goes by how the number was parsed: 3 passes, while 3.0 and numbers beyond 32 bits
    // give the fallback.
    if (!v->IsInt()) {
        warn("bad value for \"%s\" (an integer expected)", key.name());
        return fallback;
    }
    int i = v->GetInt();
    if (i < min || i > max) {
        warn("bad value for \"%s\" (%d, expected %d to %d; clamped)", key.name(), i, min, max);
        i = std::clamp(i, min, max);
    }
    return i;
}

bool SceneObject::getBool(SceneKey key, bool fallback) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    if (!v) return fallback;
    if (!v->IsBool()) {
        warn("bad value for \"%s\" (true or false expected)", key.name());
        return fallback;
    }
    return v->GetBool();
}

Vec2 SceneObject::getVec2(SceneKey key, const Vec2& fallback) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    Vec2 out = fallback;
    if (v && !readVec2(JsonValue::fromRaw(v), key.name(), &out)) return fallback;
    return out;
}

Size SceneObject::getSize(SceneKey key, const Size& fallback) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    if (!v) return fallback;
    Vec2 r;
    if (!readVec2(JsonValue::fromRaw(v), key.name(), &r)) return fallback;
    // Unlike an out-of-range float, a negative side is not clamped: [-5, 10] gives the whole
    // fallback.
    if (r.x < 0 || r.y < 0) {
        warn("bad value for \"%s\" (a size cannot be negative)", key.name());
        return fallback;
    }
    return {r.x, r.y};
}

Color3B SceneObject::getColor(SceneKey key, const Color3B& fallback) const {
    const auto* v = static_cast<const rapidjson::Value*>(member(key));
    Color3B out = fallback;
    if (v && !readColor(JsonValue::fromRaw(v), key.name(), &out)) return fallback;
    return out;
}

}  // namespace sprout
