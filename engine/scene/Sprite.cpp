/*
 * Keeps a sprite's texture, texture rectangle and content size in step, and draws them as one
 * quad. Both setTexture() overloads reset the rectangle to the whole picture, and setTextureRect()
 * then narrows it; draw() reads whatever these last stored.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace sprout {

Sprite* Sprite::create() {
    return createHelper(new Sprite());
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->init();
    s->setTexture(texture);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    init();
    setTexture(texture);
    // Has to follow setTexture(), which resets the rectangle to the full texture.
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    textureFile_ = file;
    Texture* t = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    // A missing texture falls through to a zero size, so the old picture's size does not linger.
    texture_ = t;
    Size size = t ? t->getContentSize() : Size();
    textureRect_ = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

void Sprite::setTexture(Texture* texture) {
    // Keeps getTextureFile() from naming a picture that is no longer shown.
    textureFile_.clear();
    texture_ = texture;
    Size size = texture ? texture->getContentSize() : Size();
    textureRect_ = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    // Showing a 32 × 32 part of a larger texture makes the node 32 × 32, so the part is drawn
    // unscaled in node space.
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                  const Color3B& color) {
    if (!texture_ || texture_->isEmpty()) return;
    const Size& size = getContentSize();
    renderer.drawTexturedQuad(texture_.get(), nodeToWorld, Rect(0, 0, size.width, size.height),
                              textureRect_, Color4B(color, opacity), blend_);
}

}  // namespace sprout
