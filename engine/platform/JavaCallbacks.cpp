/*
 * Passes events from the Java side to handlers the game has installed. The exported JNI functions
 * at the end call the static JavaCallbacks methods, which look up the matching handler in one
 * process-wide table and run it if it is set. Nothing is queued: an event that arrives before its
 * handler is installed is lost. The table has no lock, so installing and calling belong on the
 * same thread.
 */
#include "engine/platform/JavaCallbacks.h"

#ifdef NURSERY_HAVE_JNI
#include <jni.h>
#endif

#include "engine/base/Log.h"

namespace sprout {

namespace {

struct Handlers {
    std::function<void()> bannerSuccess;
    std::function<void()> bannerClose;
    std::function<void()> interstitialSuccess;
    std::function<void()> interstitialCloseComplete;
    std::function<void(const std::string&)> appList;
};

// Created on first use, so handlers can be installed even during static initialization.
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
    // Assigning a fresh table empties every slot at once, including any added to the struct later.
    handlers() = Handlers{};
}

void JavaCallbacks::bannerSuccess() {
    // The handler is copied out of the table before it runs. It may therefore replace or clear
    // itself, or call clear, without destroying the function object that is executing.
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
// every build; without jni.h the environment and class arrive as opaque pointers.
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

// The JVM finds these functions by symbol name, built from package, class and method. Renaming one
// here without the Java side, or the reverse, breaks the lookup.
SPROUT_JNI_EXPORT Java_org_sprout_platform_ADBannerManager_onBannerSuccess(SproutJniEnv*,
                                                                           SproutJniClass) {
    sprout::JavaCallbacks::bannerSuccess();
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_ADBannerManager_onBannerClose(SproutJniEnv*,
                                                                         SproutJniClass) {
    sprout::JavaCallbacks::bannerClose();
}

// The class name's spelling is part of the symbol and has to match the Java class letter for
// letter.
SPROUT_JNI_EXPORT Java_org_sprout_platform_ADInterstialManager_onInterstitialSuccess(
    SproutJniEnv*, SproutJniClass) {
    sprout::JavaCallbacks::interstitialSuccess();
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_ADInterstialManager_onInterstitialCloseComplete(
    SproutJniEnv*, SproutJniClass) {
    sprout::JavaCallbacks::interstitialCloseComplete();
}

SPROUT_JNI_EXPORT Java_org_sprout_platform_APPListManager_setAppList(SproutJniEnv* env,
                                                                     SproutJniClass,
                                                                     SproutJniString text) {
    // Stays empty when the Java string is null or cannot be read, so the handler still runs, with
    // an empty list.
    std::string packages;
#ifdef NURSERY_HAVE_JNI
    if (env && text) {
        // GetStringUTFChars returns null when the JVM runs out of memory, hence the second check.
        const char* utf = env->GetStringUTFChars(text, nullptr);
        if (utf) {
            // The text is copied before the release, because the JVM's buffer is no longer valid
            // afterwards.
            packages = utf;
            env->ReleaseStringUTFChars(text, utf);
        }
    }
#else
    (void)env;
    (void)text;
    sprout::log("java: setAppList called in a build without JNI; taking an empty list");
#endif
    sprout::JavaCallbacks::appList(packages);
}
