#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/JavaBackend.h"

namespace sprout {

// Calls static methods of the platform layer's Java helper class by name and JNI signature.
// Three signatures are supported: "()V", "()Ljava/lang/String;" and "(Ljava/lang/String;)V".
// A method that cannot be found (or an unsupported signature) makes the call a no-op the caller
// can detect: void calls return false, string calls an empty optional.
//
// Which backend answers is set by the host: JavaJniBackend on a phone, JavaDesktopHost on the
// desktop, JavaTestHost in tests. Without one, every method counts as missing.
class JavaBridge {
  public:
    // The Java package of the platform layer and its helper class.
    static constexpr const char* kPackage = "org/sprout/platform";
    static constexpr const char* kHelperClass = "org/sprout/platform/PlatformHelper";

    static constexpr const char* kVoidSignature = "()V";
    static constexpr const char* kStringResultSignature = "()Ljava/lang/String;";
    static constexpr const char* kStringArgumentSignature = "(Ljava/lang/String;)V";

    static void setBackend(std::unique_ptr<JavaBackend> backend);
    static JavaBackend* getBackend();

    // "()V"
    static bool callStaticVoidMethod(const std::string& method);
    // "(Ljava/lang/String;)V"
    static bool callStaticVoidMethod(const std::string& method, const std::string& argument);
    // "()Ljava/lang/String;"
    static std::optional<std::string> callStaticStringMethod(const std::string& method);

    // Any class and supported signature.
    static std::optional<std::string> call(const JavaCall& call);
};

}  // namespace sprout
