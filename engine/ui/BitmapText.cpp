/*
 * Wraps a label that is held by the node but is not its child. Each text or font change therefore
 * copies the label's size onto the node, and drawing applies the label's own transform by hand.
 */
#include "engine/ui/BitmapText.h"

namespace sprout {

BitmapText* BitmapText::create() {
    return createHelper(new BitmapText());
}

BitmapText* BitmapText::create(const std::string& text, const std::string& fntFile) {
    BitmapText* t = create();
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

bool BitmapText::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    label_ = BitmapLabel::create();
    // A corner anchor keeps the label's box aligned with this node's content rectangle.
    label_->setAnchorPoint(Vec2(0, 0));
    return true;
}

void BitmapText::setString(const std::string& text) {
    label_->setString(text);
    relayout();
}

void BitmapText::setFntFile(const std::string& fntFile) {
    label_->setFntFile(fntFile);
    relayout();
}

void BitmapText::relayout() {
    setContentSize(label_->getContentSize());
}

void BitmapText::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                      const Color3B& color) {
    label_->draw(renderer, nodeToWorld.concat(label_->getNodeToParentTransform()), opacity, color);
}

}  // namespace sprout
