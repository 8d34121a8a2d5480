#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/JavaBackend.h"

namespace sprout {

// Calls into a Java virtual machine through JNI: the one handed over when the library is loaded
// (a JavaVM*). Each call attaches the calling thread if needed, looks the method up, calls it,
// converts strings through UTF-16 (so text outside the Basic Multilingual Plane survives) and
// releases every local reference. A class or method that cannot be found (or a Java exception)
// clears the exception and reports the method missing.
//
// Classes are found by the class loader of the thread that asks; a thread the engine attached
// itself only sees the system classes, so classes looked up while the library loads (on the
// loading Java thread) are kept as global references and used from every thread.
class JavaJniBackend : public JavaBackend {
  public:
    // `javaVm` is a JavaVM*. Null when this build has no JNI or `javaVm` is null.
    static std::unique_ptr<JavaJniBackend> create(void* javaVm);
    ~JavaJniBackend() override;

    // Looks `className` (slash form) up now and keeps it. False when it cannot be found.
    bool keepClass(const std::string& className);

    std::optional<std::string> callStatic(const JavaCall& call) override;

  private:
    explicit JavaJniBackend(void* javaVm) : vm_(javaVm) {}
    void* vm_;
    std::map<std::string, void*> classes_;  // class name -> global jclass reference
};

}  // namespace sprout
