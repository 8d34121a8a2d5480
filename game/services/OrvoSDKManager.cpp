/*
 * Connects the game with the Java side: game code calls out through JavaBridge, and Java's answers
 * and events come back as strings or through the handlers set in registerNativeCallbacks. The
 * banner's state lives in three flags of OrvoData: wanted on screen, loaded, and closed.
 * showBanner can be called before an ad is loaded; it records the wish, and onBannerSuccess then
 * calls it again to make room on screen. changeBanner and dropBanner switch the banner nodes and
 * the main layer's height together.
 */
#include "game/services/OrvoSDKManager.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoStage.h"
#include "game/services/AppManager.h"
#include "game/services/LanguageManager.h"
#include "game/services/YinSiZhengCeKuangView.h"

namespace {

bool gSelfRecommend = true;

using sprout::JavaBridge;

// The leading decimal number of a Java answer, as the C library reads it (0 without digits),
// kept inside the int range. `hasDigits` tells whether there was a number at all.
int leadingInteger(const std::string& text, bool* hasDigits) {
    // strtol skips leading blanks, stops at the first character that does not fit and leaves end
    // at begin when it found no number: "120px" gives 120, "abc" gives 0 with hasDigits false.
    const char* begin = text.c_str();
    char* end = nullptr;
    long value = std::strtol(begin, &end, 10);
    if (hasDigits) *hasDigits = end != begin;
    // Where long is wider than int, a plain cast could change the value or its sign; 3000000000
    // becomes INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void setBannerNodesVisible(bool visible) {
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (const char* name : {"banner_bg", "__ads"}) {
        if (sprout::Node* node = scene->getChildByName(name)) node->setVisible(visible);
    }
}

void setMainLayerY(float y) {
    if (sprout::Node* layer = OrvoStage::getScreenLayer()) layer->setPositionY(y);
}

}  // namespace

void OrvoSDKManager::showBanner() {
    OrvoData* data = OrvoData::getInstance();
    // No banner before the game scenes: no screen, logo, home and map refuse it (their rows
    // do not allow one).
    const OrvoScreenRow* row =
        OrvoScreenTable::getInstance()->getRow(OrvoScreenManager::getInstance()->getCurrentScene());
    if (!row || !row->bannerAllowed) return;
    if (data->getBannerClose()) return;
    // The layout makes room only once an ad is loaded; until then just the wish is recorded and
    // Java is asked.
    if (data->getBannerSuccess()) changeBanner();
    data->setBannerVisible(true);
    JavaBridge::callStaticVoidMethod("showBanner");
}

void OrvoSDKManager::hideBanner() {
    dropBanner();
    // Clearing this flag keeps an ad that loads later from showing itself; the loaded flag stays,
    // so the next showBanner can make room at once.
    OrvoData::getInstance()->setBannerVisible(false);
    JavaBridge::callStaticVoidMethod("hideBanner");
}

void OrvoSDKManager::changeBanner() {
    setBannerNodesVisible(true);
    setMainLayerY(getBannerHeight());
}

void OrvoSDKManager::dropBanner() {
    setBannerNodesVisible(false);
    setMainLayerY(0.f);
}

// The result is the number from Java plus 15: "90" gives 105. No answer, text without a number and
// a negative number all give 15, so the layer is lifted by at least that much.
float OrvoSDKManager::getBannerHeight() {
    std::optional<std::string> answer = JavaBridge::callStaticStringMethod("getBannerHeight");
    if (!answer) return 15.f;
    bool hasDigits = false;
    int height = leadingInteger(*answer, &hasDigits);
    if (!hasDigits) {
        sprout::log("sdk: banner height \"%s\" has no number; using 0", answer->c_str());
    } else if (height < 0) {
        sprout::log("sdk: banner height %d is negative; using 0", height);
        height = 0;
    }
    return static_cast<float>(height) + 15.f;
}

void OrvoSDKManager::showInterstial() {
    JavaBridge::callStaticVoidMethod("showInterstitial");
}

void OrvoSDKManager::showSplash() {
    JavaBridge::callStaticVoidMethod("showSplash");
}

void OrvoSDKManager::onAllInit() {
    JavaBridge::callStaticVoidMethod("onAllInit");
}

void OrvoSDKManager::onExit() {
    JavaBridge::callStaticVoidMethod("onExit");
}

void OrvoSDKManager::getLanguage() {
    std::optional<std::string> answer = JavaBridge::callStaticStringMethod("getLanguage");
    if (!answer) return;
    bool hasDigits = false;
    int language = leadingInteger(*answer, &hasDigits);
    if (!LanguageManager::isLanguage(language)) {
        // Handing 0 (or any number that is no language) back would ask again without end.
        sprout::log("sdk: device language \"%s\" is not a supported number; using English",
                    answer->c_str());
        language = LANGUAGE_ENGLISH;
    }
    // LANGUAGE_NONE cannot reach this call, so setCurrentLanguage stores the value and does not
    // come back here.
    LanguageManager::getInstance()->setCurrentLanguage(static_cast<LANGUAGE_TYPE>(language));
}

void OrvoSDKManager::showCommon() {
    JavaBridge::callStaticVoidMethod("showCommon");
}

void OrvoSDKManager::onCommon() {
    JavaBridge::callStaticVoidMethod("onCommon");
}

void OrvoSDKManager::onApp(std::string link, bool recommend) {
    // The link comes from the network and the Java side may download from it directly: only
    // store pages go through.
    if (!AppManager::isStoreLink(link)) {
        sprout::log("sdk: onApp refused, not a store link: %s", link.c_str());
        return;
    }
    sprout::log("sdk: onApp recommend=%d self recommend=%d", recommend ? 1 : 0,
                gSelfRecommend ? 1 : 0);
    // Both flags must be true for onDownApp; with recommend true and gSelfRecommend false the link
    // goes to onApp instead.
    const char* method = (recommend && gSelfRecommend) ? "onDownApp" : "onApp";
    JavaBridge::callStaticVoidMethod(method, link);
}

void OrvoSDKManager::onBannerSuccess() {
    OrvoData* data = OrvoData::getInstance();
    data->setBannerSuccess(true);
    // Shown only if the game still wants it: a banner hidden while its ad was loading stays
    // hidden.
    if (data->getBannerVisible()) showBanner();
}

void OrvoSDKManager::onBannerClose() {
    dropBanner();
    OrvoData* data = OrvoData::getInstance();
    data->setBannerVisible(false);
    data->setBannerSuccess(false);
    // showBanner returns early while this is set, so later calls from closing views have no
    // effect.
    data->setBannerClose(true);
}

void OrvoSDKManager::onYinSiZhengCe() {
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (YinSiZhengCeKuangView* dialog = YinSiZhengCeKuangView::create()) scene->addChild(dialog);
}

void OrvoSDKManager::setAppList(const std::string& text) {
    // The new list must be in OrvoData before AppManager is told of the change.
    OrvoData::getInstance()->setAppList(OrvoData::getStringVector(text, ","));
    // A list that arrives after the catalogue's drops the apps installed meanwhile.
    AppManager::getInstance()->onInstalledAppsChanged();
}

void OrvoSDKManager::setSelfRecommend(bool on) {
    // The static registers the reset once, at the first call; until then the flag still has its
    // starting value.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoSDKManager.selfRecommend", [] { gSelfRecommend = true; });
    gSelfRecommend = on;
}

bool OrvoSDKManager::getSelfRecommend() {
    return gSelfRecommend;
}

void OrvoSDKManager::registerNativeCallbacks() {
    using sprout::JavaCallbacks;
    // These handlers drive the banner flags and capture nothing, so no object has to outlive them.
    JavaCallbacks::setHandler(kBannerSuccessCallback, [] { onBannerSuccess(); });
    JavaCallbacks::setHandler(kBannerCloseCallback, [] { onBannerClose(); });
    // Accepted, no effect.
    JavaCallbacks::setHandler(kInterstitialSuccessCallback, [] {});
    JavaCallbacks::setHandler(kInterstitialCloseCallback, [] {});
    JavaCallbacks::setHandler(kAppListCallback, [](const std::string& text) { setAppList(text); });
}
