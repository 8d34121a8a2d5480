#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace sprout {
class Label;
class Renderer;
}  // namespace sprout

namespace desktop {

class JavaDesktopHost;
using sprout::Color4B;
using sprout::Label;
using sprout::Rect;
using sprout::RefPtr;
using sprout::Renderer;
using sprout::Size;
using sprout::Vec2;

// What the desktop Java side looks like: it draws the host's banner strip (with "Ad" on it and a
// small × close button) and its interstitial or splash overlay (a dimmed window with a panel
// saying "Advertisement" or "Splash" and "tap to close") above the scene of every frame, and it
// decides which touches are the host's: on the phone these views lie above the game's surface, so
// a touch on them never reaches the game.
//
// attach() installs the renderer's overlay hook and the host's draw hook; detach() (or the
// destructor) takes both away again. The host must outlive the overlay.
class JavaDesktopOverlay {
  public:
    static constexpr Color4B kBannerColor{250, 214, 90, 255};
    static constexpr Color4B kBannerTextColor{60, 45, 10, 255};
    static constexpr Color4B kCloseButtonColor{70, 70, 70, 255};
    static constexpr Color4B kCloseCrossColor{255, 255, 255, 255};
    // Laid over the whole window beneath an overlay's panel.
    static constexpr Color4B kDimColor{0, 0, 0, 170};
    static constexpr Color4B kInterstitialPanelColor{245, 245, 245, 255};
    static constexpr Color4B kSplashPanelColor{90, 160, 230, 255};
    static constexpr Color4B kPanelTextColor{30, 30, 30, 255};

    explicit JavaDesktopOverlay(JavaDesktopHost& host);
    ~JavaDesktopOverlay();
    JavaDesktopOverlay(const JavaDesktopOverlay&) = delete;
    JavaDesktopOverlay& operator=(const JavaDesktopOverlay&) = delete;

    // Draws above every frame of `renderer` (null: detach).
    void attach(Renderer* renderer);
    void detach();
    Renderer* renderer() const { return renderer_; }

    // Draws the host's current state for a window of `window` points (what the hook does).
    void draw(Renderer& renderer, const Size& window);

    // The panel of an overlay, centred in the window.
    static Rect overlayPanelRect(const Size& window);

    // True when a touch starting at `point` is the host's: any touch while an overlay is shown,
    // or one on the banner strip while it is shown. Changes nothing.
    bool claimsTouch(const Vec2& point, const Size& window) const;
    // The end of a claimed touch: a tap for the host (closes the overlay, or the banner when it
    // lands on the close button).
    void claimedTouchEnded(const Vec2& point, const Size& window);

  private:
    void drawBanner(Renderer& renderer, const Size& window);
    void drawOverlay(Renderer& renderer, const Size& window);
    // A label kept between frames, rebuilt only when its text or size changes.
    Label* label(RefPtr<Label>& slot, const std::string& text, float fontSize,
                 const Color4B& color);
    void drawLabel(Renderer& renderer, Label* label, const Vec2& centre);

    JavaDesktopHost& host_;
    Renderer* renderer_ = nullptr;
    Renderer* drawingWith_ = nullptr;  // set while the renderer's hook runs
    RefPtr<Label> bannerText_;
    RefPtr<Label> overlayTitle_;
    RefPtr<Label> overlayHint_;
};

}  // namespace desktop
