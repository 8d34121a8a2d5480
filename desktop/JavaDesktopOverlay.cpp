/*
 * Draws the host's banner and overlay on top of a renderer's frame and tells which touches belong
 * to them. The renderer's overlay hook notes its renderer in drawingWith_ and calls the host's
 * draw; the host's draw hook leads back into draw() with a window size. Rectangles and font sizes
 * are worked out afresh from that size on each draw, while the three labels are kept.
 */
#include "desktop/JavaDesktopOverlay.h"

#include <algorithm>
#include <cmath>

#include "desktop/JavaDesktopHost.h"
#include "engine/base/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

namespace desktop {

using namespace sprout;

namespace {

// A bar of `length` by `thickness` centred on `centre`, turned by `radians`.
void drawBar(Renderer& renderer, const Vec2& centre, float length, float thickness, float radians,
             const Color4B& color) {
    const float c = std::cos(radians), s = std::sin(radians);
    // The rectangle below is centred on the origin, so the bar turns about its own middle before
    // it is moved to `centre`.
    AffineTransform t{c, s, -s, c, centre.x, centre.y};
    renderer.drawSolidRect(t, Rect(-length / 2.f, -thickness / 2.f, length, thickness), color);
}

}  // namespace

JavaDesktopOverlay::JavaDesktopOverlay(JavaDesktopHost& host) : host_(host) {}

JavaDesktopOverlay::~JavaDesktopOverlay() {
    detach();
}

void JavaDesktopOverlay::attach(Renderer* renderer) {
    // Clears the hooks of an earlier renderer before it is forgotten; with a null `renderer` this
    // is all that happens.
    detach();
    if (!renderer) return;
    renderer_ = renderer;
    host_.setDrawHook([this](const JavaDesktopHost&, const Size& window) {
        // drawingWith_ is set only while host_.draw() runs below, so the hook draws nothing if it
        // is called at another time.
        if (drawingWith_) draw(*drawingWith_, window);
    });
    renderer_->setOverlayHook([this](Renderer& r) {
        drawingWith_ = &r;
        host_.draw(r.getPointSize());
        drawingWith_ = nullptr;
    });
}

void JavaDesktopOverlay::detach() {
    if (!renderer_) return;
    // Calls into the attached renderer, which must therefore still exist here, also when the
    // destructor detaches.
    renderer_->setOverlayHook(nullptr);
    host_.setDrawHook(nullptr);
    renderer_ = nullptr;
}

Rect JavaDesktopOverlay::overlayPanelRect(const Size& window) {
    // Whole points throughout: a 1001 x 601 window gives a 601 x 301 panel at (200, 150).
    const float w = std::round(window.width * 0.6f), h = std::round(window.height * 0.5f);
    return Rect(std::round((window.width - w) / 2.f), std::round((window.height - h) / 2.f), w, h);
}

void JavaDesktopOverlay::draw(Renderer& renderer, const Size& window) {
    // The banner goes first, so an overlay's dimming also covers it.
    if (host_.isBannerShown()) drawBanner(renderer, window);
    if (host_.overlay() != JavaDesktopHost::Overlay::None) drawOverlay(renderer, window);
}

void JavaDesktopOverlay::drawBanner(Renderer& renderer, const Size& window) {
    const Rect strip = host_.bannerRect(window);
    if (strip.size.height <= 0.f) return;
    renderer.drawSolidRect(AffineTransform::identity(), strip, kBannerColor);
    // Half the strip's height within limits: 50 gives 25, 10 gives 8 and 120 gives 48.
    float fontSize = std::clamp(std::round(strip.size.height * 0.5f), 8.f, 48.f);
    drawLabel(renderer, label(bannerText_, "Ad", fontSize, kBannerTextColor),
              Vec2(strip.getMidX(), strip.getMidY()));

    const Rect button = host_.bannerCloseButtonRect(window);
    renderer.drawSolidRect(AffineTransform::identity(), button, kCloseButtonColor);
    // The × keeps clear of the button's edges, so its corners and sides stay the button's colour.
    const float side = std::min(button.size.width, button.size.height);
    const Vec2 centre(button.getMidX(), button.getMidY());
    // A side of 20 gives bars of 12 by 2.4; at 10 the thickness would be 1.2, so the minimum of
    // 1.5 applies.
    const float length = side * 0.6f, thickness = std::max(1.5f, side * 0.12f);
    const float quarter = 3.14159265f / 4.f;
    drawBar(renderer, centre, length, thickness, quarter, kCloseCrossColor);
    drawBar(renderer, centre, length, thickness, -quarter, kCloseCrossColor);
}

void JavaDesktopOverlay::drawOverlay(Renderer& renderer, const Size& window) {
    const bool splash = host_.overlay() == JavaDesktopHost::Overlay::Splash;
    renderer.drawSolidRect(AffineTransform::identity(), Rect(0, 0, window.width, window.height),
                           kDimColor);
    const Rect panel = overlayPanelRect(window);
    renderer.drawSolidRect(AffineTransform::identity(), panel,
                           splash ? kSplashPanelColor : kInterstitialPanelColor);
    // A panel 320 high gives a title of 45 and a hint of 20, centred at +18 and -31.5 from the
    // panel's middle before drawLabel() rounds.
    const float titleSize = std::clamp(std::round(panel.size.height * 0.14f), 10.f, 96.f);
    const float hintSize = std::clamp(std::round(titleSize * 0.45f), 8.f, 48.f);
    drawLabel(renderer,
              label(overlayTitle_, splash ? "Splash" : "Advertisement", titleSize, kPanelTextColor),
              Vec2(panel.getMidX(), panel.getMidY() + titleSize * 0.4f));
    drawLabel(renderer, label(overlayHint_, "tap to close", hintSize, kPanelTextColor),
              Vec2(panel.getMidX(), panel.getMidY() - titleSize * 0.7f));
}

Label* JavaDesktopOverlay::label(RefPtr<Label>& slot, const std::string& text, float fontSize,
                                 const Color4B& color) {
    // Sizes arrive rounded and clamped, so the exact comparison holds from frame to frame while
    // the window keeps its size. Colour is not compared, as it is set on every call.
    if (!slot || slot->getString() != text || slot->getFontSize() != fontSize) {
        slot = Label::createWithTTF(text, Label::defaultFontFile(), fontSize);
    }
    slot->setTextColor(color);
    return slot.get();
}

void JavaDesktopOverlay::drawLabel(Renderer& renderer, Label* label, const Vec2& centre) {
    if (!label) return;
    label->setPosition(std::round(centre.x), std::round(centre.y));
    renderer.visitNode(label);
}

bool JavaDesktopOverlay::claimsTouch(const Vec2& point, const Size& window) const {
    if (host_.overlay() != JavaDesktopHost::Overlay::None) return true;
    return host_.isBannerShown() && host_.bannerRect(window).containsPoint(point);
}

void JavaDesktopOverlay::claimedTouchEnded(const Vec2& point, const Size& window) {
    host_.handleTap(point, window);
}

}  // namespace desktop
