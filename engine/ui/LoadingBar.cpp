/*
 * Draws the left part of a picture by cutting the quad and its texture rectangle by the same
 * share, so the picture is revealed rather than squeezed. Percent is clamped when set, so drawing
 * needs no upper check.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace sprout {

LoadingBar* LoadingBar::create() {
    return createHelper(new LoadingBar());
}

LoadingBar* LoadingBar::create(const std::string& picture, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LoadingBar::loadTexture(const std::string& file) {
    textureFile_ = file;
    texture_ = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
    // Loading replaces any size set before, so stretch the bar after this call.
    setContentSize(texture_ ? texture_->getContentSize() : Size());
}

void LoadingBar::setPercent(float percent) {
    if (!(percent >= 0.f)) percent = 0.f;  // also NaN
    percent_ = std::min(percent, 100.f);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                      const Color3B& color) {
    if (!texture_ || texture_->isEmpty() || percent_ <= 0.f) return;
    float share = percent_ / 100.f;
    const Size& size = getContentSize();
    Size tex = texture_->getContentSize();
    // A 200-wide picture stretched to 400 at 25 percent draws a 100-wide quad from the picture's
    // first 50 units.
    renderer.drawTexturedQuad(texture_.get(), nodeToWorld,
                              Rect(0, 0, size.width * share, size.height),
                              Rect(0, 0, tex.width * share, tex.height), Color4B(color, opacity));
}

}  // namespace sprout
