// The library's JNI entry: JNI_OnLoad, and the native methods of the activity's bridge class
// org.sprout.platform.SproutNative, which call JavaActivityHost. Present only in builds with JNI.
#ifdef SPROUT_HAVE_JNI

#include <jni.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaActivityHost.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaJniBackend.h"
#include "engine/platform/JniText.h"

// Installs the Java backend before the init hook runs, so Java calls made from the hook already go
// through it. When create() gives null, the class lookup is skipped and the null is still handed
// to setBackend, so loading goes on without a backend.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    auto backend = sprout::JavaJniBackend::create(vm);
    // Found now, on the loading thread, whose class loader sees the app's classes.
    if (backend) backend->keepClass(sprout::JavaBridge::kHelperClass);
    // The move empties `backend`, so the class has to be kept before this line.
    sprout::JavaBridge::setBackend(std::move(backend));
    // The game's application comes from its application-init hook, as the library loads.
    if (!sprout::Application::getInstance()) sprout::Application::runInitHook();
    // The virtual machine reads this as the JNI version the library needs, and refuses to load a
    // library that returns a version it does not know.
    return JNI_VERSION_1_6;
}

// JNI finds this function by its name, which spells out package, class and method, so a rename
// must be made on the Java side too. A string that cannot be converted becomes an empty folder
// name instead of stopping the creation.
extern "C" JNIEXPORT jboolean JNICALL Java_org_sprout_platform_SproutNative_nativeCreate(
    JNIEnv* env, jclass, jint width, jint height, jfloat safeLeft, jstring dataDir,
    jstring assetDir) {
    sprout::JavaActivityHost::Options options;
    options.windowSize = sprout::Size(static_cast<float>(width), static_cast<float>(height));
    options.safeLeft = safeLeft;
    options.dataDir = sprout::JniText::fromJava(env, dataDir, "the data folder").value_or("");
    options.assetDir = sprout::JniText::fromJava(env, assetDir, "the asset folder").value_or("");
    // "/data/game" becomes "/data/game/". An empty name stays empty, since adding the slash would
    // turn it into the file system root.
    if (!options.dataDir.empty() && options.dataDir.back() != '/') options.dataDir += '/';
    return sprout::JavaActivityHost::create(options) ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL
Java_org_sprout_platform_SproutNative_nativeFrame(JNIEnv*, jclass, jfloat seconds) {
    // The step goes on as Java gave it; this layer neither measures nor limits time.
    sprout::JavaActivityHost::frame(seconds);
}

extern "C" JNIEXPORT void JNICALL Java_org_sprout_platform_SproutNative_nativeTouch(
    JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y) {
    // Checked before the cast below, which would accept a number outside 0 to 3 and pass on a
    // phase without a meaning.
    if (phase < 0 || phase > 3) {
        sprout::log("activity host: touch phase %d is not known; ignored", static_cast<int>(phase));
        return;
    }
    sprout::JavaActivityHost::touch(static_cast<sprout::JavaActivityHost::TouchPhase>(phase), id, x,
                                    y);
}

extern "C" JNIEXPORT void JNICALL Java_org_sprout_platform_SproutNative_nativeBack(JNIEnv*,
                                                                                   jclass) {
    sprout::JavaActivityHost::back();
}

extern "C" JNIEXPORT void JNICALL Java_org_sprout_platform_SproutNative_nativePause(JNIEnv*,
                                                                                    jclass) {
    sprout::JavaActivityHost::pause();
}

extern "C" JNIEXPORT void JNICALL Java_org_sprout_platform_SproutNative_nativeResume(JNIEnv*,
                                                                                     jclass) {
    sprout::JavaActivityHost::resume();
}

extern "C" JNIEXPORT void JNICALL Java_org_sprout_platform_SproutNative_nativeDestroy(JNIEnv*,
                                                                                      jclass) {
    sprout::JavaActivityHost::destroy();
}

#endif
