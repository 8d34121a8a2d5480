#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace sprout {

// A text widget on a TTF Label: string, font, font size, a text area and a switch for what
// the content size follows. The node's colour is the text colour; opacity fades the text.
//
// Text area (w, h): the text wraps at width w (0: no wrapping); h 0 means free height.
// ignoreContentAdaptWithSize(true) (the default): the content size is the rendered text's size
// and setContentSize is ignored. false: the content size is the text area (its free height, or
// free width, taken from the rendered text) and setContentSize sets the text area; the text sits
// at the top of the area, aligned left, centred or right.
class Text : public Node {
  public:
    static constexpr float kDefaultFontSize = 20.f;

    static Text* create();
    // `fontFile` "" uses the default font. Never null.
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextHorizontalAlignment(TextHAlignment align);
    TextHAlignment getTextHorizontalAlignment() const;

    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return area_; }
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    // Size of the rendered text (its height grows with the wrapped lines).
    Size getRenderedSize() const;
    float getRenderedHeight() const { return getRenderedSize().height; }
    // The label that draws the text (not a child; drawn by this node).
    Label* getLabel() const { return label_.get(); }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "text"; }

  protected:
    Text() = default;

  private:
    void relayout();

    RefPtr<Label> label_;
    Size area_;
    bool ignoreSize_ = true;
};

}  // namespace sprout
