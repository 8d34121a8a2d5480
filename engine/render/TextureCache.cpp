/*
 * Finds or loads pictures by name and holds a reference to each one under its full path or a given
 * key. textures_ owns them; byName_ is a shortcut from relative names that spares the file
 * look-up, and is emptied whenever an owned texture is removed or replaced. A picture loads in one
 * call through addImage or in slices through Loading::step, and both end in addFileImage. A failed
 * load gives an empty texture that is not stored, so the next request tries again.
 */
#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

TextureCache& TextureCache::getInstance() {
    // Never freed: textures released during process exit still find it.
    static TextureCache* instance = new TextureCache();
    return *instance;
}

TextureCache::TextureCache() {
    // The hook captures this and is never taken back, which holds because the instance lives until
    // the process ends.
    Director::getInstance()->addPurgeHook([this] { removeUnusedTextures(); });
}

// A name that resolves to no file stands for itself, which is how keys of textures made from
// memory are found.
std::string TextureCache::keyFor(const std::string& fileOrKey) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(fileOrKey);
    return full.empty() ? fileOrKey : full;
}

// Null has two meanings, told apart by `full`: empty when no such file was found, the resolved
// path when the file exists but is not loaded yet. A hit through byName_ returns without setting
// `full`.
Texture* TextureCache::findCached(const std::string& file, std::string& full) {
    auto& fu = FileUtils::getInstance();
    // Absolute names are checked on disk each time, as the file look-up does.
    const bool relative = file[0] != '/';
    if (relative) {
        // A new look-up generation may resolve the same name to another file, so the remembered
        // names are dropped before one is trusted.
        if (byNameGeneration_ != fu.getLookupGeneration()) {
            forgetNames();
            byNameGeneration_ = fu.getLookupGeneration();
        }
        auto named = byName_.find(std::string_view(file));
        if (named != byName_.end()) return named->second;
    }
    full = fu.fullPathForFilename(file);
    if (full.empty()) return nullptr;
    auto it = textures_.find(full);
    if (it == textures_.end()) return nullptr;
    // Only hits are remembered; a missing file is looked up again on each request.
    if (relative) byName_.emplace(file, it->second.get());
    return it->second.get();
}

Texture* TextureCache::addImage(const std::string& file) {
    if (file.empty()) {
        log("TextureCache: empty picture name");
        return Texture::createEmpty();
    }
    std::string full;
    if (Texture* cached = findCached(file, full)) return cached;
    if (full.empty()) {
        log("TextureCache: picture '%s' not found", file.c_str());
        return Texture::createEmpty(file);
    }
    return addFileBytes(file, full, FileUtils::getInstance().getDataFromFile(full));
}

Texture* TextureCache::addFileBytes(const std::string& file, const std::string& full,
                                    const std::optional<std::vector<uint8_t>>& data) {
    Image image;
    if (!data || !image.initWithBytes(*data, file)) {
        log("TextureCache: picture '%s' could not be loaded", file.c_str());
        return Texture::createEmpty(file);
    }
    return addFileImage(file, full, std::move(image));
}

Texture* TextureCache::addFileImage(const std::string& file, const std::string& full,
                                    Image&& image) {
    Texture* t = Texture::createWithImage(std::move(image), full);
    // Lets getSDLTexture read the picture again after its renderer went away. It reads from the
    // texture's name, which is why the full path was given as the name above.
    t->fromFile_ = true;
    textures_[full] = t;
    if (file[0] != '/') byName_.emplace(file, t);
    return t;
}

TextureCache::Loading::Loading(std::string file) : file_(std::move(file)) {}
TextureCache::Loading::~Loading() = default;

// Returns null while rows remain to be decoded, and a texture, possibly empty, once finished. The
// deadline is handed only to the row decoding; the file is read whole in the first step.
Texture* TextureCache::Loading::step(std::chrono::steady_clock::time_point deadline) {
    TextureCache& cache = getInstance();
    auto& fu = FileUtils::getInstance();
    if (!decoder_) {
        // The first step: what addImage(file) finds at once is taken from it.
        if (file_.empty() || cache.findCached(file_, full_) || full_.empty())
            return cache.addImage(file_);
        generation_ = fu.getLookupGeneration();
        data_ = fu.getDataFromFile(full_);
        decoder_ = std::make_unique<PngRowDecoder>();
        // Bytes the row decoder does not accept go through the ordinary one-call decoding, which
        // also logs and gives the empty texture when the file could not be read.
        if (!data_ || !decoder_->begin(data_->data(), data_->size()))
            return cache.addFileBytes(file_, full_, data_);
    } else if (generation_ != fu.getLookupGeneration() || cache.textures_.count(full_)) {
        // The search paths changed, or the picture was loaded meanwhile: as addImage(file) now.
        return cache.addImage(file_);
    }
    // A failure midway starts over from the whole file, so data_ is kept until the end.
    if (!decoder_->decodeRows(deadline)) return cache.addFileBytes(file_, full_, data_);
    if (!decoder_->done()) return nullptr;
    return cache.addFileImage(file_, full_, decoder_->takeImage());
}

// The first texture under a key wins: if the key is taken, the new bytes are not even decoded.
// With an empty key the texture is made but not stored.
Texture* TextureCache::addImageFromBytes(const std::string& key, const uint8_t* data, size_t size) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    Image image;
    if (!image.initWithBytes(data, size, key)) {
        log("TextureCache: picture '%s' could not be decoded from %zu bytes", key.c_str(), size);
        return Texture::createEmpty(key);
    }
    Texture* t = Texture::createWithImage(std::move(image), key);
    if (!key.empty()) textures_[key] = t;
    return t;
}

// Unlike the bytes version, this replaces what the key held; whoever still holds a reference to
// the old texture keeps it.
Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture* t = Texture::createWithImage(image, key);
    if (!key.empty() && !t->isEmpty()) {
        RefPtr<Texture>& slot = textures_[key];
        if (slot) forgetNames();  // a name may have resolved to the texture replaced here
        slot = t;
    }
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& fileOrKey) const {
    auto it = textures_.find(fileOrKey);
    // The name is tried as it stands first, so an exact key needs no file look-up.
    if (it == textures_.end()) it = textures_.find(keyFor(fileOrKey));
    return it == textures_.end() ? nullptr : it->second.get();
}

// Searches by pointer, since the texture may be stored under a path or a key, and stops at the
// first match.
void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            forgetNames();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileOrKey) {
    forgetNames();
    // The resolved path is tried only when nothing was stored under the name itself.
    if (textures_.erase(fileOrKey) == 0) textures_.erase(keyFor(fileOrKey));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // One reference is the cache's own.
        if (it->second->getReferenceCount() <= 1) {
            forgetNames();
            // erase returns the next entry, so the loop goes on without touching the one removed.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Textures referenced elsewhere live on, but the cache no longer knows them: asking for the same
// file again loads a second copy.
void TextureCache::removeAllTextures() {
    forgetNames();
    textures_.clear();
}

// Counts all live textures, including those the cache does not hold.
size_t TextureCache::getTotalTextureMemory() {
    return Texture::getTotalMemoryBytes();
}

}  // namespace sprout
