/*
 * Turns a string into a texture with a TrueTypeFont and draws that texture aligned within the
 * node. Setters that affect the layout store their value and call rebuild(), which picks the font,
 * renders the text and updates texture, line height and content size at once. draw() only places
 * and tints the result: the text is rendered white, so colour and opacity change without a
 * rebuild.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {
// Equal to the limit in TrueTypeFont::getOrLoad(); a size let through here but refused there would
// fail for the default font as well.
constexpr int kMaxFontSize = 512;
}  // namespace

std::string Label::defaultFontFile() {
    return TrueTypeFont::getDefaultFile();
}

Label* Label::create() {
    return createHelper(new Label());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            float wrapWidth, TextHAlignment align) {
    auto* l = new Label();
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
    wrapWidth_ = width > 0.f ? width : 0.f;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    align_ = align;
    rebuild();
}

void Label::rebuild() {
    // createWithTTF() clears building_ before its own rebuild() call; with the flag still set the
    // label would stay without its text.
    if (building_) return;
    // Dropped first, so that the early returns below leave draw() with nothing to show instead of
    // the old text.
    texture_.reset();
    const int size = static_cast<int>(std::lround(fontSize_));
    TrueTypeFont* font = nullptr;
    if (size <= 0 || size > kMaxFontSize) {
        log("Label: font size %g is out of range; text '%s' not drawn", fontSize_, text_.c_str());
    } else {
        if (!fontFile_.empty()) {
            font = TrueTypeFont::getOrLoad(fontFile_, size);
            if (!font) log("Label: using the default font for '%s'", fontFile_.c_str());
        }
        if (!font) font = TrueTypeFont::getDefault(size);
        if (!font) log("Label: no font could be opened; text '%s' not drawn", text_.c_str());
    }
    font_ = font;
    if (!font) {
        lineHeight_ = 0.f;
        setContentSize(Size());
        return;
    }
    // Set before the empty-text return, so an empty label still reports its font's line height.
    lineHeight_ = static_cast<float>(font->getLineSkip());
    if (text_.empty()) {
        setContentSize(Size(wrapWidth_, 0.f));
        return;
    }
    const TrueTypeFont::Align align = align_ == TextHAlignment::Center ? TrueTypeFont::Align::Center
                                      : align_ == TextHAlignment::Right ? TrueTypeFont::Align::Right
                                                                        : TrueTypeFont::Align::Left;
    Image image;
    const int wrap = wrapWidth_ > 0.f ? static_cast<int>(std::lround(wrapWidth_)) : 0;
    if (!font->render(text_, wrap, align, image)) {
        setContentSize(Size(wrapWidth_, 0.f));
        return;
    }
    texture_ = Texture::createWithImage(image, "label");
    // A wrap width of 200 with an image 180 wide gives a content width of 200; an image wider than
    // the wrap width widens the node instead.
    float w = static_cast<float>(image.getWidth());
    setContentSize(Size(wrapWidth_ > 0.f ? std::max(wrapWidth_, w) : w,
                        static_cast<float>(image.getHeight())));
}

void Label::draw(Renderer& renderer, const AffineTransform& m, uint8_t opacity,
                 const Color3B& color) {
    if (!texture_ || texture_->isEmpty()) return;
    Size ts = texture_->getContentSize();
    const Size& cs = getContentSize();
    // Alignment places the texture in the spare width: content 200 and texture 180 give x = 0 for
    // left, 10 for centre and 20 for right.
    float x = 0.f;
    if (align_ == TextHAlignment::Center) x = (cs.width - ts.width) * 0.5f;
    if (align_ == TextHAlignment::Right) x = cs.width - ts.width;
    // The 8-bit channels are multiplied as int and scaled back by 255: 128 × 128 / 255 gives 64,
    // and a factor of 255 leaves the other unchanged.
    Color4B c(static_cast<uint8_t>(textColor_.r * color.r / 255),
              static_cast<uint8_t>(textColor_.g * color.g / 255),
              static_cast<uint8_t>(textColor_.b * color.b / 255),
              static_cast<uint8_t>(textColor_.a * opacity / 255));
    renderer.drawTexturedQuad(texture_.get(), m,
                              Rect(x, cs.height - ts.height, ts.width, ts.height),
                              Rect(0, 0, ts.width, ts.height), c);
}

}  // namespace sprout
