#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/JavaBackend.h"

namespace sprout {

// Calls into a Java virtual machine through JNI: the one the phone's platform code hands over
// (a JavaVM*). Each call attaches the calling thread if needed, looks the class and method up,
// calls it, converts a string result to UTF-8 and releases every local reference. A class or
// method that cannot be found (or a Java exception) clears the exception and reports the method
// missing. Built against jni.h; on the desktop it is compiled but not used.
class JavaJniBackend : public JavaBackend {
  public:
    // `javaVm` is a JavaVM*. Null when this build has no JNI or `javaVm` is null.
    static std::unique_ptr<JavaJniBackend> create(void* javaVm);

    std::optional<std::string> callStatic(const JavaCall& call) override;

  private:
    explicit JavaJniBackend(void* javaVm) : vm_(javaVm) {}
    void* vm_;
};

}  // namespace sprout
