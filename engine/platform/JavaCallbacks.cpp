/*
 * Keeps handlers by name and carries calls from Java to them. postFromJava() turns the Java string
 * into plain text on the calling thread, post() queues the name and text, and call() runs the
 * handler once the main thread gets to it. The map has no lock, so only the main thread may touch
 * it.
 */
#include "engine/platform/JavaCallbacks.h"

#include <map>
#include <utility>

#ifdef SPROUT_HAVE_JNI
#include <jni.h>

#include "engine/platform/JniText.h"
#endif

#include "engine/base/Log.h"
#include "engine/platform/JavaActivityHost.h"

namespace sprout {

namespace {

std::map<std::string, JavaCallbacks::Handler>& handlers() {
    // Never freed, so no static destructor can take the map away from code still running at exit.
    static auto* h = new std::map<std::string, JavaCallbacks::Handler>();
    return *h;
}

}  // namespace

void JavaCallbacks::setHandler(const std::string& name, Handler handler) {
    if (handler) {
        handlers()[name] = std::move(handler);
    } else {
        handlers().erase(name);
    }
}

void JavaCallbacks::setHandler(const std::string& name, std::function<void()> handler) {
    // Checked before wrapping: a lambda around an empty function would itself count as a handler
    // and throw when called.
    if (!handler) return removeHandler(name);
    setHandler(name, Handler([h = std::move(handler)](const std::string&) { h(); }));
}

void JavaCallbacks::removeHandler(const std::string& name) {
    handlers().erase(name);
}

void JavaCallbacks::clear() {
    handlers().clear();
}

std::vector<std::string> JavaCallbacks::names() {
    std::vector<std::string> out;
    for (const auto& [name, handler] : handlers())
        out.push_back(name);
    return out;
}

bool JavaCallbacks::call(const std::string& name, const std::string& argument) {
    auto it = handlers().find(name);
    if (it == handlers().end()) return false;
    // A copy: the handler may replace itself.
    Handler h = it->second;
    h(argument);
    return true;
}

void JavaCallbacks::post(const std::string& name, std::string argument) {
    // The handler is looked up when the queued call runs, so one registered after the post still
    // gets it.
    JavaActivityHost::post(
        [name, argument = std::move(argument)] { JavaCallbacks::call(name, argument); });
}

void JavaCallbacks::postFromJava(void* jniEnv, const std::string& name, void* javaString) {
    std::string text;
#ifdef SPROUT_HAVE_JNI
    // Converted here because a jstring is a local reference, valid only on this thread and during
    // this call.
    if (javaString || jniEnv)
        text = JniText::fromJava(static_cast<JNIEnv*>(jniEnv), static_cast<jstring>(javaString),
                                 name.c_str())
                   .value_or("");
#else
    (void)jniEnv;
    if (javaString) log("java: %s called in a build without JNI; taking \"\"", name.c_str());
#endif
    post(name, std::move(text));
}

}  // namespace sprout
