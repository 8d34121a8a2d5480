// The Java host test's window into the running game: a second small library, loaded after
// libnursery.so and resolved against it (so it shares the engine's and game's state), whose
// native methods find nodes, read the shared state and call the bridge directly.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/TextEncoding.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/app/OrvoMainLayer.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoScreenManager.h"
#include "tools/harness/NodePath.h"

namespace {

// Guards gLog: the sink appends on whichever thread logs, while logged() scans on the thread of
// its Java caller.
std::mutex gLogMutex;
// Lines are only ever added, so a match in logged() may come from any moment since this library
// was loaded.
std::vector<std::string> gLog;

// A null jstring becomes an empty string, so callers that must tell null from "" have to test the
// jstring itself, as callVoid and repeat do.
std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    auto utf8 = sprout::TextEncoding::utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n)));
    // The converted text is a separate std::string by now, so the VM's characters can be given
    // back before returning.
    env->ReleaseStringChars(s, chars);
    // Text that can't be converted turns into the literal "<invalid>", which callers then use like
    // any other path, name or fragment.
    return utf8.value_or("<invalid>");
}

// Builds the string from UTF-16 because NewStringUTF expects JNI's modified UTF-8, which encodes
// characters beyond U+FFFF differently. The length counts UTF-16 units, so one emoji counts as 2.
jstring java(JNIEnv* env, const std::string& s) {
    std::u16string u = sprout::TextEncoding::utf8ToUtf16(s);
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}

// Visibility is inherited: one hidden ancestor hides the node. Opacity and being outside the
// window are not considered.
bool shown(const sprout::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

// The VM runs this while loading the library, so lines logged before that moment are not in gLog.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    // Keep every log line for logged(), and still show it.
    sprout::setLogSink([](std::string_view line) {
        // A string_view need not end in a zero byte, so the precision limits how much is printed.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::lock_guard<std::mutex> lock(gLogMutex);
        gLog.emplace_back(line);
    });
    return JNI_VERSION_1_6;
}

// Answers "shown" or "hidden" and the node's world centre, for example "shown 512 384". An empty
// string means there is no running scene or no node at that path.
extern "C" JNIEXPORT jstring JNICALL Java_org_sprout_hosttest_Probe_node(JNIEnv* env, jclass,
                                                                         jstring path) {
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    if (!scene) return java(env, "");
    harness::Lookup found = harness::findNode(scene, text(env, path));
    if (!found) return java(env, "");
    const sprout::Size& s = found.node->getContentSize();
    // The centre is taken in the node's own space and then converted: a 100 x 40 node starts from
    // (50, 20), wherever its parents place it.
    sprout::Vec2 c = found.node->convertToWorldSpace(sprout::Vec2(s.width / 2, s.height / 2));
    return java(env,
                sprout::stringFormat("%s %g %g", shown(found.node) ? "shown" : "hidden", c.x, c.y));
}

extern "C" JNIEXPORT jfloat JNICALL Java_org_sprout_hosttest_Probe_mainLayerY(JNIEnv*, jclass) {
    return OrvoMainLayer::getInstance()->getPositionY();
}

extern "C" JNIEXPORT jstring JNICALL Java_org_sprout_hosttest_Probe_appList(JNIEnv* env, jclass) {
    std::string joined;
    for (const auto& name : OrvoData::getInstance()->getAppList())
        joined += (joined.empty() ? "" : ",") + name;
    return java(env, joined);
}

extern "C" JNIEXPORT jint JNICALL Java_org_sprout_hosttest_Probe_screen(JNIEnv*, jclass) {
    return static_cast<jint>(OrvoScreenManager::getInstance()->getCurrentScene());
}

extern "C" JNIEXPORT jlong JNICALL Java_org_sprout_hosttest_Probe_frames(JNIEnv*, jclass) {
    return static_cast<jlong>(sprout::Director::getInstance()->getTotalFrames());
}

// A null argument selects the call without a parameter, while an empty string is still passed on
// as an argument.
extern "C" JNIEXPORT jboolean JNICALL Java_org_sprout_hosttest_Probe_callVoid(JNIEnv* env, jclass,
                                                                              jstring method,
                                                                              jstring argument) {
    bool found =
        argument ? sprout::JavaBridge::callStaticVoidMethod(text(env, method), text(env, argument))
                 : sprout::JavaBridge::callStaticVoidMethod(text(env, method));
    return found ? JNI_TRUE : JNI_FALSE;
}

// Null tells Java that the bridge gave no answer, which stays distinct from an empty answer.
extern "C" JNIEXPORT jstring JNICALL Java_org_sprout_hosttest_Probe_callString(JNIEnv* env, jclass,
                                                                               jstring method) {
    auto answer = sprout::JavaBridge::callStaticStringMethod(text(env, method));
    return answer ? java(env, *answer) : nullptr;
}

// With an argument it repeats the void call, without one the string call. The result equals a
// positive count only if every call succeeded; a count of zero or less makes no call and returns
// 0.
extern "C" JNIEXPORT jint JNICALL Java_org_sprout_hosttest_Probe_repeat(JNIEnv* env, jclass,
                                                                        jstring method,
                                                                        jstring argument,
                                                                        jint count) {
    // Many calls inside one native method: a local reference kept per call would pile up here.
    const std::string name = text(env, method);
    const std::string arg = text(env, argument);
    jint done = 0;
    for (jint i = 0; i < count; ++i) {
        bool ok = argument ? sprout::JavaBridge::callStaticVoidMethod(name, arg)
                           : sprout::JavaBridge::callStaticStringMethod(name).has_value();
        if (ok) ++done;
    }
    return done;
}

// Matches a case-sensitive substring within a single line, so a fragment can't span two log
// entries.
extern "C" JNIEXPORT jboolean JNICALL Java_org_sprout_hosttest_Probe_logged(JNIEnv* env, jclass,
                                                                            jstring fragment) {
    const std::string f = text(env, fragment);
    std::lock_guard<std::mutex> lock(gLogMutex);
    for (const auto& line : gLog)
        if (line.find(f) != std::string::npos) return JNI_TRUE;
    return JNI_FALSE;
}
