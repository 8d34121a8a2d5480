#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/platform/JavaBackend.h"

namespace sprout {
class Scheduler;
}  // namespace sprout

namespace desktop {

using sprout::JavaBackend;
using sprout::JavaCall;
using sprout::Rect;
using sprout::Scheduler;
using sprout::Size;
using sprout::Vec2;

// The Java side as the desktop plays it. It answers the helper class's static methods and
// calls the native callbacks (JavaCallbacks) on the main thread, from update():
//
// - showBanner / hideBanner: a banner strip of the reported height along the bottom of the
//   window, shown while wanted and loaded. "Banner loaded" (bannerSuccess) is reported a delay
//   after a showBanner that finds no banner loaded (the first one, and the first after the player
//   closed it), or never. The strip's close button (tap) reports bannerClose.
// - showInterstitial / showSplash: a full-window overlay that closes on a tap or after a few
//   seconds; an interstitial reports interstitialSuccess when shown and
//   interstitialCloseComplete when closed.
// - getBannerHeight: a setting ("50"). getLanguage: a setting, or the locale (zh → "1",
//   en → "2", ar 3, pt 4, es 5, vi 6, id 7, ru 8, fr 9, ko 10, ja 11, th 12; otherwise "2").
// - onExit: asks the host to quit (the quit handler, and quitRequested()).
// - showCommon, onCommon, onApp, onDownApp, onAllInit: a line on the log, recorded.
// - getSDPictures: a fresh path under the pictures folder; savePrintScreen copies that file into
//   the gallery folder; sendEmailPrintScreen writes an .eml draft with the picture attached.
// - At start (the first update), the installed-app list setting goes to appList.
//
// Coordinates are window points with the origin at the bottom-left, y up. Drawing is left to a
// hook that the renderer installs (the host holds state, timers and files only).
class JavaDesktopHost : public JavaBackend {
  public:
    struct Settings {
        std::string bannerHeight = "50";
        // Seconds from showBanner to "banner loaded"; negative: never reported.
        float bannerLoadDelay = 0.5f;
        float overlaySeconds = 3.f;
        // Answer of getLanguage; empty: from the locale.
        std::string language;
        // Locale to map ("zh_CN.UTF-8"); empty: LC_ALL, LC_MESSAGES, LANG.
        std::string locale;
        // Comma-separated package names reported as installed.
        std::string installedApps;
        // Empty: $XDG_PICTURES_DIR or ~/Pictures, then "/" + appFolder.
        std::string picturesDir;
        // Empty: picturesDir + "/gallery".
        std::string galleryDir;
        // Empty: picturesDir + "/mail".
        std::string mailDir;
        std::string appFolder = "sprout";
        std::string mailSubject = "A picture for you";

        // Overrides from NURSERY_BANNER_HEIGHT, NURSERY_BANNER_DELAY (seconds or "never"),
        // NURSERY_LANGUAGE, NURSERY_INSTALLED_APPS, NURSERY_PICTURES_DIR, NURSERY_GALLERY_DIR,
        // NURSERY_MAIL_DIR.
        static Settings fromEnvironment(Settings base);
        static Settings fromEnvironment();
    };

    enum class Overlay { None, Interstitial, Splash };

    explicit JavaDesktopHost(Settings settings = Settings::fromEnvironment());
    ~JavaDesktopHost() override;

    std::optional<std::string> callStatic(const JavaCall& call) override;

    // Drives timers; call once per frame on the main thread (or attach to a scheduler).
    void update(float dt);
    // Runs update() from the scheduler's per-frame callbacks until detached or destroyed.
    void attach(Scheduler* scheduler);
    void detach();

    // A tap at `point` in a window of `window` points. True when the host took it (an overlay,
    // the banner strip or its close button), so it must not reach the game.
    bool handleTap(const Vec2& point, const Size& window);

    // Called by the host when it wants to end the program (after onExit).
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    bool quitRequested() const { return quitRequested_; }

    // Drawing: the renderer installs a hook and calls draw() above the scene each frame.
    using DrawHook = std::function<void(const JavaDesktopHost& host, const Size& window)>;
    void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }
    void draw(const Size& window) const;

    // State, for drawing and tests.
    bool isBannerWanted() const { return bannerWanted_; }
    bool isBannerLoaded() const { return bannerLoaded_; }
    bool isBannerShown() const { return bannerWanted_ && bannerLoaded_; }
    float bannerHeightPoints() const;
    Rect bannerRect(const Size& window) const;
    Rect bannerCloseButtonRect(const Size& window) const;
    Overlay overlay() const { return overlay_; }
    float overlayTimeLeft() const { return overlayLeft_; }

    struct Call {
        std::string method;
        std::optional<std::string> argument;
        bool found = true;
    };
    const std::vector<Call>& calls() const { return calls_; }
    // Store links asked for, as "onApp <link>" / "onDownApp <link>".
    const std::vector<std::string>& storeLinks() const { return storeLinks_; }
    const std::string& lastPicturePath() const { return lastPicture_; }
    const std::vector<std::string>& galleryFiles() const { return gallery_; }
    const std::vector<std::string>& mailDrafts() const { return drafts_; }

    const Settings& settings() const { return settings_; }
    std::string picturesDir() const;
    std::string galleryDir() const;
    std::string mailDir() const;

    // The language number for a locale name ("zh_CN.UTF-8" → "1"; unknown → "2").
    static std::string languageForLocale(const std::string& locale);

  private:
    void start();
    void closeOverlay();
    void showOverlay(Overlay overlay);
    std::string newPicturePath();
    void savePicture();
    void mailPicture();

    Settings settings_;
    bool started_ = false;
    bool bannerWanted_ = false;
    bool bannerLoaded_ = false;
    float bannerLoadLeft_ = -1.f;  // seconds until "loaded"; negative: nothing pending
    Overlay overlay_ = Overlay::None;
    float overlayLeft_ = 0.f;
    bool quitRequested_ = false;
    std::function<void()> quitHandler_;
    DrawHook drawHook_;
    Scheduler* scheduler_ = nullptr;
    std::string lastPicture_;
    unsigned pictureSerial_ = 0;
    std::vector<Call> calls_;
    std::vector<std::string> storeLinks_;
    std::vector<std::string> gallery_;
    std::vector<std::string> drafts_;
};

}  // namespace desktop
