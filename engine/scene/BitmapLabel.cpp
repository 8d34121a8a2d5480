/*
 * Turns UTF-8 text into textured quads from a bitmap font's pages. Changing the text or font runs
 * layout(), which stores glyph rectangles in node space with their texture coordinates and sets
 * the content size. draw() only transforms those stored rectangles and sends them to the renderer
 * page by page, so anything that affects glyph positions has to go through layout() first.
 */
#include "engine/scene/BitmapLabel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace sprout {

namespace {

// Next code point of UTF-8 text; malformed bytes are skipped as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte gives the number of continuation bytes; -1 marks a stray continuation byte.
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0f, so
    // cp goes 0x2, 0x82, 0x20AC.
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes with it as the start of the next
        // code point.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace

BitmapLabel* BitmapLabel::create() {
    return createHelper(new BitmapLabel());
}

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile) {
    auto* l = new BitmapLabel();
    l->init();
    // The text is stored directly so that setFntFile() lays it out once, and can name it in the
    // log if the font fails.
    l->text_ = text;
    l->setFntFile(fntFile);
    l->autorelease();
    return l;
}

bool BitmapLabel::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void BitmapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = fntFile.empty() ? nullptr : BitmapFont::getOrLoad(fntFile);
    if (!fntFile.empty() && !font_)
        log("BitmapLabel: font '%s' unusable; text '%s' not drawn", fntFile.c_str(), text_.c_str());
    layout();
}

float BitmapLabel::getLineHeight() const {
    return font_ ? font_->getLineHeight() : 0.f;
}

// Works in two passes because node space has y growing upwards: a glyph's final y depends on the
// total height, known only once all lines are counted.
void BitmapLabel::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    const float lineHeight = font_->getLineHeight();
    // First pass in "top-down" coordinates (y grows downwards from the first line's top).
    struct Placed {
        float x, top, w, h;
        const BitmapFont::Glyph* g;
    };
    std::vector<Placed> placed;
    float penX = 0.f, width = 0.f;
    int lines = 1;
    uint32_t previous = 0;
    for (size_t i = 0; i < text_.size();) {
        uint32_t cp = nextCodePoint(text_, i);
        if (cp == '\n') {
            width = std::max(width, penX);
            penX = 0.f;
            ++lines;
            // Zero means no left neighbour, so the first glyph of a line gets no kerning.
            previous = 0;
            continue;
        }
        const BitmapFont::Glyph* g = font_->getGlyph(cp);
        // A character without a glyph moves neither the pen nor `previous`, so its neighbours are
        // kerned as if adjacent.
        if (!g) continue;
        if (previous) penX += static_cast<float>(font_->getKerning(previous, cp));
        placed.push_back({penX + g->xOffset, (lines - 1) * lineHeight + g->yOffset,
                          static_cast<float>(g->width), static_cast<float>(g->height), g});
        penX += static_cast<float>(g->xAdvance);
        previous = cp;
    }
    // The last line has no newline after it to record its width.
    width = std::max(width, penX);
    const float height = lines * lineHeight;
    for (const Placed& p : placed) {
        Texture* page = font_->getPage(static_cast<size_t>(p.g->page));
        if (!page || page->isEmpty() || p.w <= 0.f || p.h <= 0.f) continue;
        float tw = static_cast<float>(page->getPixelsWide()),
              th = static_cast<float>(page->getPixelsHigh());
        // Flips y to the lower-left corner: with two lines of 20, height is 40, and a glyph 10
        // high with top 24 gets y = 40 - 24 - 10 = 6. Texture v still runs downwards, so v0 is the
        // glyph's top edge.
        glyphs_.push_back({p.x, height - p.top - p.h, p.w, p.h, p.g->x / tw, p.g->y / th,
                           (p.g->x + p.g->width) / tw, (p.g->y + p.g->height) / th, p.g->page});
    }
    setContentSize(Size(width, height));
}

void BitmapLabel::draw(Renderer& renderer, const AffineTransform& m, uint8_t opacity,
                       const Color3B& color) {
    if (!font_ || glyphs_.empty()) return;
    Color4B c(color, opacity);
    // Each draw call takes one texture, so glyphs are batched by page.
    for (size_t page = 0; page < font_->getPageCount(); ++page) {
        vertices_.clear();
        indices_.clear();
        for (const Glyph& g : glyphs_) {
            if (static_cast<size_t>(g.page) != page) continue;
            int base = static_cast<int>(vertices_.size());
            vertices_.push_back({m.apply({g.x, g.y}), {g.u0, g.v1}, c});
            vertices_.push_back({m.apply({g.x + g.w, g.y}), {g.u1, g.v1}, c});
            vertices_.push_back({m.apply({g.x + g.w, g.y + g.h}), {g.u1, g.v0}, c});
            vertices_.push_back({m.apply({g.x, g.y + g.h}), {g.u0, g.v0}, c});
            // Two triangles share the diagonal 0-2; the second glyph of a batch has base 4 and
            // gives 4, 5, 6, 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3})
                indices_.push_back(base + k);
        }
        renderer.drawTriangles(font_->getPage(page), vertices_.data(), vertices_.size(),
                               indices_.data(), indices_.size());
    }
}

}  // namespace sprout
