#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace sprout {

class Texture;
class TrueTypeFont;

enum class TextHAlignment { Left, Center, Right };

// Text drawn from a TrueType font (a TrueTypeFont resource of render/). The text is laid out on one
// line, or wrapped at word boundaries to the wrap width when one is set (a fixed-width text area of
// free height); explicit newlines break lines. The content size is the rendered size (wrap width by
// the height of the lines when wrapping), available as soon as a property is set. The text colour
// multiplies with the node's displayed colour and opacity. Anchor point defaults to the centre.
//
// Fonts are found through the search paths, then as given; a font that cannot be opened falls
// back to the default font (TrueTypeFont::getDefaultFile) with a log line naming it. Without a
// usable font, or when the text cannot be drawn, the label is empty: size zero, nothing drawn.
class Label : public Node {
  public:
    // The default font file (TrueTypeFont::getDefaultFile).
    static std::string defaultFontFile();

    static Label* create();
    // `wrapWidth` 0: no wrapping. Never null.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, float wrapWidth = 0.f,
                                TextHAlignment align = TextHAlignment::Left);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // 0: one line per explicit line of text.
    void setWrapWidth(float width);
    float getWrapWidth() const { return wrapWidth_; }
    void setHorizontalAlignment(TextHAlignment align);
    TextHAlignment getHorizontalAlignment() const { return align_; }

    // The size of the rendered text (same as the content size).
    Size getRenderedSize() const { return getContentSize(); }
    // Height of one line of the font at its size.
    float getLineHeight() const { return lineHeight_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "label"; }

  protected:
    Label() = default;

  private:
    void rebuild();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 24.f;
    float wrapWidth_ = 0.f;
    float lineHeight_ = 0.f;
    TextHAlignment align_ = TextHAlignment::Left;
    Color4B textColor_{255, 255, 255, 255};
    RefPtr<Texture> texture_;
    RefPtr<TrueTypeFont> font_;  // held, so a purge keeps the fonts of labels on screen
    bool building_ = false;
};

}  // namespace sprout
