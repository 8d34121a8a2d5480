#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace sprout {

class Image;
class PngRowDecoder;
class Texture;

// Textures by file name (resolved through the file search paths) or by key (pictures decoded
// from bytes, e.g. downloaded icons). The cache holds one reference to each texture; sprites
// hold more. removeUnusedTextures() drops those nobody else holds; the director's purge calls
// it. Loading failures are not cached: the caller gets an empty texture and a log line, and
// a later call tries the file again.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of picture `file` (PNG or JPEG), loaded on first use. Never null: a missing,
    // truncated or unreadable picture gives an empty texture (autoreleased) and a log line.
    Texture* addImage(const std::string& file);
    // Picture `file` loaded into the cache as addImage(file) loads it, a part at a time, so that a
    // large picture can be spread over frames: each step() decodes rows until the deadline (at
    // least one; pictures PngRowDecoder does not take are decoded whole by the first step) and
    // gives the texture addImage(file) would give once the picture is in, null until then.
    class Loading {
      public:
        explicit Loading(std::string file);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;
        Texture* step(std::chrono::steady_clock::time_point deadline);

      private:
        std::string file_;
        std::string full_;
        uint64_t generation_ = 0;
        std::optional<std::vector<uint8_t>> data_;
        std::unique_ptr<PngRowDecoder> decoder_;
    };

    // A texture decoded from bytes in memory, cached under `key` (a later call with the same
    // key returns the cached one). Never null; empty on failure.
    Texture* addImageFromBytes(const std::string& key, const uint8_t* data, size_t size);
    Texture* addImageFromBytes(const std::string& key, const std::vector<uint8_t>& data) {
        return addImageFromBytes(key, data.data(), data.size());
    }
    // A texture of `image` cached under `key` (replacing an older one of that key).
    Texture* addImage(const Image& image, const std::string& key);

    // The cached texture for a file name or key, or null.
    Texture* getTextureForKey(const std::string& fileOrKey) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& fileOrKey);
    // Drops every texture only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getCachedCount() const { return textures_.size(); }
    // Bytes held by all live textures (cached or not).
    static size_t getTotalTextureMemory();

  private:
    TextureCache();
    std::string keyFor(const std::string& fileOrKey) const;
    // addImage's look-up: the cached texture of `file`, or null with `full` its path on disk
    // (empty: not found).
    Texture* findCached(const std::string& file, std::string& full);
    // addImage's loading of `file` (found at `full`) from its bytes: decoded, cached, or an
    // empty texture and a log line.
    Texture* addFileBytes(const std::string& file, const std::string& full,
                          const std::optional<std::vector<uint8_t>>& data);
    Texture* addFileImage(const std::string& file, const std::string& full, Image&& image);
    // Forgets the names asked for (a texture left the cache or changed under its key).
    void forgetNames() { byName_.clear(); }

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // The relative names addImage() was asked for and the cached texture each resolved to, so a
    // repeated name (frame animations set pictures by name every frame) costs no path look-up.
    // Valid for one generation of the file look-ups; cleared whenever a texture leaves the cache.
    std::unordered_map<std::string, Texture*, NameHash, std::equal_to<>> byName_;
    uint64_t byNameGeneration_ = 0;
};

}  // namespace sprout
