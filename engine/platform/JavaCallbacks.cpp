#include "engine/platform/JavaCallbacks.h"

#ifdef NURSERY_HAVE_JNI
#include <jni.h>

#include "engine/platform/JniText.h"
#endif

#include "engine/base/Log.h"
#include "engine/platform/JavaActivityHost.h"

namespace sprout {

namespace {

struct Handlers {
    std::function<void()> bannerSuccess;
    std::function<void()> bannerClose;
    std::function<void()> interstitialSuccess;
    std::function<void()> interstitialCloseComplete;
    std::function<void(const std::string&)> appList;
};

Handlers& handlers() {
    static Handlers h;
    return h;
}

}  // namespace

void JavaCallbacks::setOnBannerSuccess(std::function<void()> h) {
    handlers().bannerSuccess = std::move(h);
}
void JavaCallbacks::setOnBannerClose(std::function<void()> h) {
    handlers().bannerClose = std::move(h);
}
void JavaCallbacks::setOnInterstitialSuccess(std::function<void()> h) {
    handlers().interstitialSuccess = std::move(h);
}
void JavaCallbacks::setOnInterstitialCloseComplete(std::function<void()> h) {
    handlers().interstitialCloseComplete = std::move(h);
}
void JavaCallbacks::setOnAppList(std::function<void(const std::string&)> h) {
    handlers().appList = std::move(h);
}
void JavaCallbacks::clear() {
    handlers() = Handlers{};
}

void JavaCallbacks::bannerSuccess() {
    if (auto h = handlers().bannerSuccess) h();
}
void JavaCallbacks::bannerClose() {
    if (auto h = handlers().bannerClose) h();
}
void JavaCallbacks::interstitialSuccess() {
    if (auto h = handlers().interstitialSuccess) h();
}
void JavaCallbacks::interstitialCloseComplete() {
    if (auto h = handlers().interstitialCloseComplete) h();
}
void JavaCallbacks::appList(const std::string& packages) {
    if (auto h = handlers().appList) h(packages);
}

}  // namespace sprout

// The native methods of the platform layer's Java classes, under their JNI names. Present in
// every build; without jni.h the environment and class arrive as opaque pointers. The Java side
// may call them from any thread: each is handed to the drawing thread and runs at the start of
// the next frame (one that arrives before the game is created waits for its first frame; one
// after the engine was destroyed is dropped).
#ifdef NURSERY_HAVE_JNI
#define SPROUT_JNI_EXPORT extern "C" JNIEXPORT void JNICALL
using SproutJniEnv = JNIEnv;
using SproutJniClass = jclass;
using SproutJniString = jstring;
#else
#define SPROUT_JNI_EXPORT extern "C" __attribute__((visibility("default"))) void
using SproutJniEnv = void;
using SproutJniClass = void*;
using SproutJniString = void*;
#endif

SPROUT_JNI_EXPORT Java_org_sprout_platform_ADBannerManager_onBannerSuccess(SproutJniEnv*,
                                                                           SproutJniClass) {
    sprout::JavaActivityHost::post([] { sprout::JavaCallbacks::bannerSuccess(); });
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_ADBannerManager_onBannerClose(SproutJniEnv*,
                                                                         SproutJniClass) {
    sprout::JavaActivityHost::post([] { sprout::JavaCallbacks::bannerClose(); });
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_ADInterstialManager_onInterstitialSuccess(
    SproutJniEnv*, SproutJniClass) {
    sprout::JavaActivityHost::post([] { sprout::JavaCallbacks::interstitialSuccess(); });
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_ADInterstialManager_onInterstitialCloseComplete(
    SproutJniEnv*, SproutJniClass) {
    sprout::JavaActivityHost::post([] { sprout::JavaCallbacks::interstitialCloseComplete(); });
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_APPListManager_setAppList(SproutJniEnv* env,
                                                                     SproutJniClass,
                                                                     SproutJniString text) {
    std::string packages;
#ifdef NURSERY_HAVE_JNI
    // A null or broken string is an empty list (logged by JniText).
    packages = sprout::JniText::fromJava(env, text, "the installed-app list").value_or("");
#else
    (void)env;
    (void)text;
    sprout::log("java: setAppList called in a build without JNI; taking an empty list");
#endif
    sprout::JavaActivityHost::post(
        [packages = std::move(packages)] { sprout::JavaCallbacks::appList(packages); });
}
