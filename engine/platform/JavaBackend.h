#pragma once

#include <optional>
#include <string>

namespace sprout {

// One call of a static Java method: class (slash form, "org/sprout/platform/PlatformHelper"),
// method name, JNI signature and, for "(Ljava/lang/String;)V", the string argument.
struct JavaCall {
    std::string className;
    std::string method;
    std::string signature;
    std::optional<std::string> argument;
};

// What answers JavaBridge calls: the JNI virtual machine on a phone, the desktop host, or the
// scriptable test host.
class JavaBackend {
  public:
    virtual ~JavaBackend() = default;
    // The method's result: the returned text for "()Ljava/lang/String;", an empty string for
    // void methods. Empty optional when the class or method cannot be found (nothing was called).
    virtual std::optional<std::string> callStatic(const JavaCall& call) = 0;
};

}  // namespace sprout
