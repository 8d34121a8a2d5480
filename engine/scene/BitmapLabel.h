#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderVertex.h"
#include "engine/scene/Node.h"

namespace sprout {

class BitmapFont;

// Text drawn with a bitmap font in the AngelCode text .fnt format (used for numbers). Lines
// break at '\n'; characters the font lacks are skipped. The content size is the laid-out text
// (widest line by lines × line height). Anchor point defaults to the centre. A missing or broken
// .fnt file (or its page picture) gives a label of size zero with a log line naming it.
class BitmapLabel : public Node {
  public:
    static BitmapLabel* create();
    // Never null.
    static BitmapLabel* create(const std::string& text, const std::string& fntFile);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    // Line height of the font in points (0 without a font).
    float getLineHeight() const;
    bool hasFont() const { return font_ != nullptr; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "bitmaplabel"; }

  protected:
    BitmapLabel() = default;

  private:
    struct Glyph {
        float x, y, w, h;      // node space, lower-left corner
        float u0, v0, u1, v1;  // texture coordinates
        int page;
    };
    void layout();

    std::string text_;
    std::string fntFile_;
    RefPtr<BitmapFont> font_;
    std::vector<Glyph> glyphs_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sprout
