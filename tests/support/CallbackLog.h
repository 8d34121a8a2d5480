#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/JavaCallbacks.h"

namespace testsupport {

// Records every native callback of the Java side (sent by a host or posted by the exported
// functions) while it lives; removes every handler when it goes.
struct CallbackLog {
    std::vector<std::string> events;
    CallbackLog() {
        using sprout::JavaCallbacks;
        JavaCallbacks::setHandler("ADBannerManager.onBannerSuccess",
                                  [this] { events.push_back("bannerSuccess"); });
        JavaCallbacks::setHandler("ADBannerManager.onBannerClose",
                                  [this] { events.push_back("bannerClose"); });
        JavaCallbacks::setHandler("ADInterstialManager.onInterstitialSuccess",
                                  [this] { events.push_back("interstitialSuccess"); });
        JavaCallbacks::setHandler("ADInterstialManager.onInterstitialCloseComplete",
                                  [this] { events.push_back("interstitialCloseComplete"); });
        JavaCallbacks::setHandler("APPListManager.setAppList",
                                  [this](const std::string& s) { events.push_back("apps:" + s); });
    }
    ~CallbackLog() { sprout::JavaCallbacks::clear(); }
    CallbackLog(const CallbackLog&) = delete;
    CallbackLog& operator=(const CallbackLog&) = delete;
    size_t count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

}  // namespace testsupport
