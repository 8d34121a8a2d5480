#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sprout {

// The native halves of the Java side's callbacks, by name: whoever knows the Java contract (the
// game) registers a handler per name ("Class.method" of the Java class that declares the native
// method); the functions a library exports to Java post to it, and a desktop or test stand-in of
// the Java side calls it. A name without a handler is accepted and does nothing.
class JavaCallbacks {
  public:
    using Handler = std::function<void(const std::string& argument)>;

    static void setHandler(const std::string& name, Handler handler);
    static void setHandler(const std::string& name, std::function<void()> handler);
    static void removeHandler(const std::string& name);
    // Removes every handler (tests).
    static void clear();
    static std::vector<std::string> names();

    // Runs the handler now; main (drawing) thread only. False when none is registered.
    static bool call(const std::string& name, const std::string& argument = {});
    // From any thread: runs the handler on the main thread at the start of the next frame (see
    // JavaActivityHost::post: kept before the engine is created, dropped after it is destroyed).
    static void post(const std::string& name, std::string argument = {});
    // For exported JNI functions: `jniEnv` is the JNIEnv*, `javaString` a jstring or null (taken
    // as "", a null or broken string with a log line); then post().
    static void postFromJava(void* jniEnv, const std::string& name, void* javaString);
};

}  // namespace sprout
