#pragma once

#include <functional>
#include <string>

namespace sprout {

// The native halves of the Java side's callbacks. The functions exported under their JNI names
// (package org.sprout.platform: ADBannerManager.onBannerSuccess, ADBannerManager.onBannerClose,
// ADInterstialManager.onInterstitialSuccess, ADInterstialManager.onInterstitialCloseComplete,
// APPListManager.setAppList(String)) call these, and so does the desktop host. They must be
// called on the main (drawing) thread. The game installs its handlers; a callback without one
// is accepted and does nothing.
class JavaCallbacks {
  public:
    static void setOnBannerSuccess(std::function<void()> handler);
    static void setOnBannerClose(std::function<void()> handler);
    static void setOnInterstitialSuccess(std::function<void()> handler);
    static void setOnInterstitialCloseComplete(std::function<void()> handler);
    static void setOnAppList(std::function<void(const std::string& packages)> handler);
    // Removes every handler (tests).
    static void clear();

    static void bannerSuccess();
    static void bannerClose();
    static void interstitialSuccess();
    static void interstitialCloseComplete();
    static void appList(const std::string& packages);
};

}  // namespace sprout
