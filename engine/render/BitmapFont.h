#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace sprout {

class Texture;

// A bitmap font read from an AngelCode text .fnt file: line height, base line, glyph rectangles
// with offsets and advances, kerning pairs, and its page pictures (resolved next to the .fnt
// file first, then through the search paths). Fonts are cached by file; unused ones go with
// the director's purge.
class BitmapFont : public Ref {
  public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in the page picture, from its top-left
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // The font of `fntFile`, or null (with a log line naming it) when it is missing or broken.
    static BitmapFont* getOrLoad(const std::string& fntFile);
    // Parses .fnt text; `dir` is where page pictures are looked up first. Null when broken.
    static BitmapFont* createFromText(const std::string& text, const std::string& dir,
                                      const std::string& name);
    static void purgeUnused();

    float getLineHeight() const { return static_cast<float>(lineHeight_); }
    float getBase() const { return static_cast<float>(base_); }
    const Glyph* getGlyph(uint32_t codePoint) const;
    int getKerning(uint32_t first, uint32_t second) const;
    size_t getPageCount() const { return pages_.size(); }
    Texture* getPage(size_t index) const;

  private:
    BitmapFont() = default;

    int lineHeight_ = 0;
    int base_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
    std::vector<RefPtr<Texture>> pages_;
};

}  // namespace sprout
