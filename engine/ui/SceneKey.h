#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace sprout {

namespace scene_key_detail {

// Every key the reader and the built-in node types read (nodes, tracks, keys). A key left out
// still works, looked up by name.
inline constexpr std::string_view kKeys[] = {
    "type",         "name",       "tag",     "id",       "position", "anchor", "size",
    "scale",        "rotation",   "visible", "opacity",  "color",    "z",      "cascadeOpacity",
    "cascadeColor", "children",   "picture", "plist",    "percent",  "text",   "fontSize",
    "fontFile",     "ignoreSize", "hAlign",  "textArea", "fnt",      "fps",    "duration",
    "tracks",       "property",   "node",    "keys",     "frame",    "value",  "ease"};
inline constexpr int kCount = int(std::size(kKeys));
inline constexpr size_t kTableSize = 128;
inline constexpr size_t kMask = kTableSize - 1;
static_assert(kCount * 2 <= int(kTableSize) && kCount < 127);

constexpr size_t hash(const char* s, size_t n) {
    auto at = [&](size_t i) { return i < n ? size_t(static_cast<unsigned char>(s[i])) : 0; };
    return (n * 11 + at(0) * 3 + at(1) * 5 + at(n - 1) * 7) & kMask;
}

// An open-addressed table from a key's hash to its place in kKeys, built when compiled.
inline constexpr std::array<signed char, kTableSize> kTable = [] {
    std::array<signed char, kTableSize> t{};
    for (auto& e : t)
        e = -1;
    for (int k = 0; k < kCount; ++k) {
        size_t h = hash(kKeys[k].data(), kKeys[k].size());
        while (t[h] >= 0)
            h = (h + 1) & kMask;
        t[h] = static_cast<signed char>(k);
    }
    return t;
}();

constexpr size_t lengthOf(const char* s) {
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

}  // namespace scene_key_detail

// The name of a member of a scene-file object, with its place among the format's own keys
// (docs/scene-format.md) or -1. SceneObject finds the members under the format's keys in one
// pass over each object, so a lookup by one of them is an array read. A string literal is
// placed when the program is compiled, any other string when the key is made.
class SceneKey {
  public:
    static constexpr int kCount = scene_key_detail::kCount;

    // A literal ("position").
    template <size_t N>
    consteval SceneKey(const char (&name)[N])  // implicit: getters take literals
        : name_(name), slot_(slotOf(name, scene_key_detail::lengthOf(name))) {}
    // A string made at run time.
    template <typename T,
              std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, int> = 0>
    SceneKey(T name)  // implicit, as the const char* it replaces
        : name_(name), slot_(slotOf(name, std::strlen(name))) {}

    constexpr const char* name() const { return name_; }
    // The place among the format's keys, or -1.
    constexpr int slot() const { return slot_; }

    // The place of a member name of `n` bytes (NULs allowed), or -1.
    static constexpr int slotOf(const char* s, size_t n) {
        using namespace scene_key_detail;
        for (size_t h = hash(s, n);; h = (h + 1) & kMask) {
            int k = kTable[h];
            if (k < 0) return -1;
            if (kKeys[k] == std::string_view(s, n)) return k;
        }
    }

  private:
    const char* name_;
    int slot_;
};

}  // namespace sprout
