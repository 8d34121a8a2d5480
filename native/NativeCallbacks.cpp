// The native methods of the Java side's callback classes (package org.sprout.platform), under
// their JNI names. Each hands its call to the drawing thread, where the game's handler of that
// name runs (see JavaCallbacks).
#include <jni.h>

#include "engine/platform/JavaCallbacks.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_sprout_platform_ADBannerManager_onBannerSuccess(JNIEnv*, jclass) {
    sprout::JavaCallbacks::post("ADBannerManager.onBannerSuccess");
}

JNIEXPORT void JNICALL Java_org_sprout_platform_ADBannerManager_onBannerClose(JNIEnv*, jclass) {
    sprout::JavaCallbacks::post("ADBannerManager.onBannerClose");
}

JNIEXPORT void JNICALL Java_org_sprout_platform_ADInterstialManager_onInterstitialSuccess(JNIEnv*,
                                                                                          jclass) {
    sprout::JavaCallbacks::post("ADInterstialManager.onInterstitialSuccess");
}

JNIEXPORT void JNICALL
Java_org_sprout_platform_ADInterstialManager_onInterstitialCloseComplete(JNIEnv*, jclass) {
    sprout::JavaCallbacks::post("ADInterstialManager.onInterstitialCloseComplete");
}

JNIEXPORT void JNICALL Java_org_sprout_platform_APPListManager_setAppList(JNIEnv* env, jclass,
                                                                          jstring packages) {
    sprout::JavaCallbacks::postFromJava(env, "APPListManager.setAppList", packages);
}

}  // extern "C"
