/*
 * Renders text with SDL_ttf into a texture and draws that texture as one quad. Setters that affect
 * the shape of the text call rebuild(), which picks a font, renders the text in white, uploads
 * nothing itself but makes a new Texture, and sets the content size. Text colour, node colour and
 * opacity are applied in draw(), so changing them needs no rebuild. Open fonts are shared between
 * labels through a process-wide table.
 */
#include "engine/scene/Label.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

// Largest accepted size, inclusive; rebuild() draws nothing above it.
constexpr int kMaxFontSize = 512;

// Open fonts by (path, point size). Kept for the process: fonts are few and small.
TTF_Font* openFont(const std::string& path, int size) {
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>();
    // The size is part of the key because a font is opened at one size. Failed opens are not
    // stored, so a later call tries again.
    auto key = std::make_pair(path, size);
    auto it = fonts->find(key);
    if (it != fonts->end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Label: the font engine could not start (%s)", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) (*fonts)[key] = font;
    return font;
}

}  // namespace

const char* Label::defaultFontFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Label* Label::create() {
    return createHelper(new Label());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            float wrapWidth, TextHAlignment align) {
    auto* l = new Label();
    // init() does a rebuild of its own with empty text, which only measures the default font. The
    // fields are then set directly, so the real text is rendered once instead of once per setter.
    l->init();
    l->building_ = true;
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->wrapWidth_ = wrapWidth;
    l->align_ = align;
    l->building_ = false;
    l->rebuild();
    l->autorelease();
    return l;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    rebuild();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    rebuild();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    rebuild();
}

void Label::setWrapWidth(float width) {
    // Negative widths and NaN both fail the comparison and become 0, meaning no wrapping.
    wrapWidth_ = width > 0.f ? width : 0.f;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    align_ = align;
    // Alignment between lines is baked into the texture, so moving the quad in draw() would not be
    // enough.
    rebuild();
}

void Label::rebuild() {
    if (building_) return;
    // Dropped before anything can fail, so every early return leaves draw() with no stale text.
    texture_.reset();
    // Rounds to whole points: 23.5 opens size 24, while 0.4 becomes 0 and is rejected.
    int size = static_cast<int>(std::lround(fontSize_));
    if (size <= 0 || size > kMaxFontSize) {
        log("Label: font size %g is out of range; text '%s' not drawn", fontSize_, text_.c_str());
        lineHeight_ = 0.f;
        setContentSize(Size());
        return;
    }
    TTF_Font* font = nullptr;
    if (!fontFile_.empty()) {
        std::string full = FileUtils::getInstance().fullPathForFilename(fontFile_);
        if (!full.empty()) font = openFont(full, size);
        if (!font)
            log("Label: font '%s' could not be opened (%s); using the default font",
                fontFile_.c_str(), full.empty() ? "not found" : TTF_GetError());
    }
    if (!font) font = openFont(defaultFontFile(), size);
    if (!font) {
        log("Label: the default font '%s' could not be opened; text '%s' not drawn",
            defaultFontFile(), text_.c_str());
        lineHeight_ = 0.f;
        setContentSize(Size());
        return;
    }
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));
    if (text_.empty()) {
        // Empty text has no texture but keeps the wrap width, and the line height is already
        // known.
        setContentSize(Size(wrapWidth_, 0.f));
        return;
    }
    // Set before each render because the font is shared, and another label may have left a
    // different alignment on it.
    TTF_SetFontWrappedAlign(font, align_ == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // A wrap of 0 makes SDL_ttf break only at newlines.
    Uint32 wrap = wrapWidth_ > 0.f ? static_cast<Uint32>(std::lround(wrapWidth_)) : 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
    // RGBA32 means r, g, b, a in byte order on any platform. A null surface carries through to a
    // null `rgba`, so one check below covers both steps.
    SDL_Surface* rgba =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!rgba) {
        log("Label: text '%s' could not be rendered (%s)", text_.c_str(), TTF_GetError());
        setContentSize(Size(wrapWidth_, 0.f));
        return;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch can exceed its width times 4. At
    // width 3 and pitch 16, row 1 is read from byte 16 and written to byte 12.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &pixels[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    Image image(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    texture_ = Texture::createWithImage(image, "label");
    float w = static_cast<float>(image.getWidth());
    // With wrapping, the content is at least the wrap width even if the text is narrower, which
    // leaves draw() room to align it.
    setContentSize(Size(wrapWidth_ > 0.f ? std::max(wrapWidth_, w) : w,
                        static_cast<float>(image.getHeight())));
}

void Label::draw(Renderer& renderer, const AffineTransform& m, uint8_t opacity,
                 const Color3B& color) {
    if (!texture_ || texture_->isEmpty()) return;
    Size ts = texture_->getContentSize();
    const Size& cs = getContentSize();
    float x = 0.f;
    // Places the texture within the content width: text 80 wide in a 200 wide area starts at 60
    // when centred and at 120 when right-aligned.
    if (align_ == TextHAlignment::Center) x = (cs.width - ts.width) * 0.5f;
    if (align_ == TextHAlignment::Right) x = cs.width - ts.width;
    // Multiplies channels on a 0 to 255 scale, rounding down: text alpha 200 at opacity 128 gives
    // 25600 / 255 = 100.
    Color4B c(static_cast<uint8_t>(textColor_.r * color.r / 255),
              static_cast<uint8_t>(textColor_.g * color.g / 255),
              static_cast<uint8_t>(textColor_.b * color.b / 255),
              static_cast<uint8_t>(textColor_.a * opacity / 255));
    renderer.drawTexturedQuad(texture_.get(), m,
                              Rect(x, cs.height - ts.height, ts.width, ts.height),
                              Rect(0, 0, ts.width, ts.height), c);
}

}  // namespace sprout
