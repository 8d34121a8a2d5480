/*
 * Opens font files through SDL_ttf, keeps the opened fonts in a process-wide cache keyed by file
 * and size, and draws text with them into RGBA images. getOrLoad() answers from the cache, or
 * starts SDL_ttf, resolves the path and stores a new entry; getDefault() goes through it too. The
 * pointers returned are borrowed: a caller that keeps one must take its own reference, or
 * purgeUnused() may delete the font.
 */
#include "engine/render/TrueTypeFont.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

constexpr int kMaxFontSize = 512;

#ifdef SPROUT_SYSTEM_FONT
constexpr const char* kBuildDefaultFont = SPROUT_SYSTEM_FONT;
#else
constexpr const char* kBuildDefaultFont = "";
#endif

struct Fonts {
    std::map<std::pair<std::string, int>, RefPtr<TrueTypeFont>> cache;
    std::set<std::string> reported;  // files already logged as unusable
    std::string defaultFile;
    bool purgeHooked = false;
};

Fonts& fonts() {
    static auto* f = new Fonts();  // never freed: labels released at exit still reach it
    return *f;
}

bool startFontEngine() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    log("TrueTypeFont: the font engine could not start (%s)", TTF_GetError());
    return false;
}

}  // namespace

TrueTypeFont::TrueTypeFont(void* font, std::string file, int size)
    : font_(font), file_(std::move(file)), size_(size) {}

TrueTypeFont::~TrueTypeFont() {
    // TTF_Quit() shuts down the library a font belongs to, so a font that outlives it must not be
    // closed.
    if (font_ && TTF_WasInit()) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

TrueTypeFont* TrueTypeFont::getOrLoad(const std::string& file, int size) {
    if (file.empty()) return nullptr;
    if (size <= 0 || size > kMaxFontSize) {
        log("TrueTypeFont: size %d of '%s' is out of range", size, file.c_str());
        return nullptr;
    }
    Fonts& f = fonts();
    auto key = std::make_pair(file, size);
    if (auto it = f.cache.find(key); it != f.cache.end()) return it->second.get();
    // Hooked on the first cache miss and flagged, so the director gets one hook however many fonts
    // are loaded.
    if (!f.purgeHooked) {
        f.purgeHooked = true;
        Director::getInstance()->addPurgeHook([] { TrueTypeFont::purgeUnused(); });
    }
    if (!startFontEngine()) return nullptr;
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    TTF_Font* font = full.empty() ? nullptr : TTF_OpenFont(full.c_str(), size);
    if (!font) {
        // insert() reports true only for a name not yet in the set, so a missing file asked for at
        // sizes 12 and 20 is logged once. The failure itself is not cached: the next call tries to
        // open the file again.
        if (f.reported.insert(file).second)
            log("TrueTypeFont: font '%s' could not be opened (%s)", file.c_str(),
                full.empty() ? "not found" : TTF_GetError());
        return nullptr;
    }
    auto* resource = new TrueTypeFont(font, file, size);
    f.cache[key] = RefPtr<TrueTypeFont>(resource);
    resource->release();  // the cache's RefPtr holds it
    return resource;
}

// With no default file set or built in, the name is empty and getOrLoad() returns null without
// logging.
TrueTypeFont* TrueTypeFont::getDefault(int size) {
    return getOrLoad(getDefaultFile(), size);
}

void TrueTypeFont::setDefaultFile(const std::string& file) {
    fonts().defaultFile = file;
}

std::string TrueTypeFont::getDefaultFile() {
    const std::string& set = fonts().defaultFile;
    return set.empty() ? std::string(kBuildDefaultFont) : set;
}

void TrueTypeFont::purgeUnused() {
    auto& cache = fonts().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the cache's own reference, so erasing the entry deletes the font.
        if (it->second->getReferenceCount() == 1)
            it = cache.erase(it);
        else
            ++it;
    }
}

size_t TrueTypeFont::getCachedCount() {
    return fonts().cache.size();
}

int TrueTypeFont::getLineSkip() const {
    return TTF_FontLineSkip(static_cast<TTF_Font*>(font_));
}

bool TrueTypeFont::render(const std::string& text, int wrapWidth, Align align, Image& out) const {
    auto* font = static_cast<TTF_Font*>(font_);
    // The alignment is state of the TTF_Font, which callers using the same file and size share, so
    // it is set before each drawing.
    TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    const Uint32 wrap = wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrap);
    SDL_Surface* rgba =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!rgba) {
        log("TrueTypeFont: text '%s' could not be drawn (%s)", text.c_str(), TTF_GetError());
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Surface rows may be padded: pitch, the distance in bytes between row starts, can exceed
    // width × 4. Copying row by row packs them tightly.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &pixels[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    out = Image(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace sprout
