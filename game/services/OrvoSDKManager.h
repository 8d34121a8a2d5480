#pragma once

#include <string>

// The bridge to the app's Java part: advertisements, the device language, ending the app, store
// pages and the rating action. Every operation calls one static method of the platform's Java
// helper class through the engine's Java bridge; a method that cannot be found makes the call a
// no-op. The banner state lives in OrvoData (BannerVisible, BannerSuccess, BannerClose).
class OrvoSDKManager {
  public:
    // The Java side's native callbacks, by "Class.method" of the Java classes that declare them.
    static constexpr const char* kBannerSuccessCallback = "ADBannerManager.onBannerSuccess";
    static constexpr const char* kBannerCloseCallback = "ADBannerManager.onBannerClose";
    static constexpr const char* kInterstitialSuccessCallback =
        "ADInterstialManager.onInterstitialSuccess";
    static constexpr const char* kInterstitialCloseCallback =
        "ADInterstialManager.onInterstitialCloseComplete";
    static constexpr const char* kAppListCallback = "APPListManager.setAppList";

    // Asks Java for its banner, unless the current screen is below SCENE_PLAY (no screen, logo,
    // home, map) or the player closed the banner on this screen. When a banner has already
    // loaded, the banner strip shows and the main layer is lifted by getBannerHeight().
    static void showBanner();
    // Hides the banner strip, puts the main layer back at y = 0 and tells Java.
    static void hideBanner();
    // The banner height in window points: Java's answer (leading decimal digits, 0 without
    // any) + 15; 15 when Java has no such method.
    static float getBannerHeight();
    static void showInterstial();
    static void showSplash();
    static void onAllInit();
    static void onExit();
    // Asks Java for the device language and hands it to LanguageManager::setCurrentLanguage.
    // An answer that is no language of the table (0, no digits, outside 1-12) becomes English,
    // so the language is settled and stored after one question. No method: nothing changes.
    static void getLanguage();
    static void showCommon();
    static void onCommon();
    // Opens the store page of `link` (Java onApp) or, for a recommended app while the catalogue
    // recommends itself, downloads it directly (Java onDownApp).
    static void onApp(std::string link, bool recommend);
    // Opens the privacy-policy dialog on top of everything in the running scene (no Java call).
    static void onYinSiZhengCe();

    // Native halves of the Java callbacks (the exported functions call these on the main
    // thread).
    // A banner has loaded: remembered; shown at once if the game wants a banner now.
    static void onBannerSuccess();
    // The player closed the banner: hidden, and kept away until the next screen change.
    static void onBannerClose();
    // The installed sibling apps, as package names separated by ",".
    static void setAppList(const std::string& text);

    // Whether the catalogue lets this app send players to direct downloads. Set by the
    // cross-promotion catalogue from the server's answer; true until then.
    static void setSelfRecommend(bool on);
    static bool getSelfRecommend();

    // Hooks the native callbacks above into the engine's Java bridge. Idempotent; done at
    // launch (and by tests that drive the callbacks through the bridge).
    static void registerNativeCallbacks();

  private:
    // Shows the banner nodes of the running scene and lifts the main layer above the banner.
    static void changeBanner();
    // Hides the banner nodes and puts the main layer back at y = 0.
    static void dropBanner();
};
