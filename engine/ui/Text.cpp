/*
 * Shows a string through a Label that this node owns but does not keep as a child. Every setter
 * ends in relayout(), which measures the rendered text, sets the node's content size and places
 * the label inside it. A change made directly on getLabel() skips that step, so size and position
 * stay old until the next setter runs.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace sprout {

Text* Text::create() {
    return createHelper(new Text());
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* t = create();
    if (!fontFile.empty()) t->setFontName(fontFile);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    label_ = Label::create();
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setFontSize(kDefaultFontSize);
    relayout();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    relayout();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    relayout();
}

const std::string& Text::getFontName() const {
    return label_->getFontFile();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    relayout();
}

float Text::getFontSize() const {
    return label_->getFontSize();
}

void Text::setTextHorizontalAlignment(TextHAlignment align) {
    label_->setHorizontalAlignment(align);
    relayout();
}

TextHAlignment Text::getTextHorizontalAlignment() const {
    return label_->getHorizontalAlignment();
}

void Text::setTextAreaSize(const Size& size) {
    area_ = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    label_->setWrapWidth(area_.width);
    relayout();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    relayout();
}

Size Text::getRenderedSize() const {
    return label_->getRenderedSize();
}

// While the size follows the text, the given size is dropped and the measured one restored. The
// null check covers a call that comes before init() has made the label.
void Text::setContentSize(const Size& size) {
    if (ignoreSize_ || !label_) {
        relayout();
        return;
    }
    setTextAreaSize(size);
}

void Text::relayout() {
    if (!label_) return;
    Size text = label_->getRenderedSize();
    Size content = text;
    if (!ignoreSize_) {
        content.width = area_.width > 0.f ? area_.width : text.width;
        content.height = area_.height > 0.f ? area_.height : text.height;
    }
    // The qualified call is needed: the override above would lead back into relayout() without
    // end.
    Node::setContentSize(content);
    float x = 0.f;
    switch (label_->getHorizontalAlignment()) {
        case TextHAlignment::Left:
            break;
        case TextHAlignment::Center:
            x = (content.width - text.width) * 0.5f;
            break;
        case TextHAlignment::Right:
            x = content.width - text.width;
            break;
    }
    // The label's anchor is its lower left corner. A 200 x 100 area with centred text of 80 x 24
    // gives x = 60 and y = 76, so the text touches the top edge; text taller than the area gets a
    // negative y and runs out below.
    label_->setPosition(Vec2(x, content.height - text.height));
}

// The label is not in the child list, so its own transform has to be joined to the node's here.
void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                const Color3B& color) {
    label_->draw(renderer, nodeToWorld.concat(label_->getNodeToParentTransform()), opacity, color);
}

}  // namespace sprout
