/*
 * Checks a static Java call's signature against its argument, then hands it to the one backend
 * shared by the whole process. The three convenience methods fill in the helper class and a
 * signature and go through call, so they share its checks and its empty-optional result for
 * failure. The host has to install a backend first; until then calls are skipped.
 */
#include "engine/platform/JavaBridge.h"

#include <set>

#include "engine/base/Log.h"

namespace sprout {

namespace {

// The slot is a function-local static, built on first use, so it does not depend on the
// initialization order of other files.
std::unique_ptr<JavaBackend>& backendSlot() {
    static std::unique_ptr<JavaBackend> backend;
    return backend;
}

bool supported(const std::string& signature, bool hasArgument) {
    if (signature == JavaBridge::kStringArgumentSignature) return hasArgument;
    return !hasArgument && (signature == JavaBridge::kVoidSignature ||
                            signature == JavaBridge::kStringResultSignature);
}

}  // namespace

void JavaBridge::setBackend(std::unique_ptr<JavaBackend> backend) {
    // The previous backend is destroyed here, so pointers obtained earlier from getBackend become
    // invalid.
    backendSlot() = std::move(backend);
}

JavaBackend* JavaBridge::getBackend() {
    return backendSlot().get();
}

std::optional<std::string> JavaBridge::call(const JavaCall& c) {
    if (!supported(c.signature, c.argument.has_value())) {
        sprout::log("java: unsupported call %s.%s %s", c.className.c_str(), c.method.c_str(),
                    c.signature.c_str());
        return std::nullopt;
    }
    JavaBackend* backend = getBackend();
    if (!backend) {
        static std::set<std::string> reported;
        // insert reports true only for a new name, so a method called every frame is logged once.
        // The key is the method name alone, without its class.
        if (reported.insert(c.method).second) {
            sprout::log("java: no Java side; %s.%s skipped", c.className.c_str(), c.method.c_str());
        }
        return std::nullopt;
    }
    return backend->callStatic(c);
}

bool JavaBridge::callStaticVoidMethod(const std::string& method) {
    // A void method that ran returns an empty string, which still has a value; only an empty
    // optional means failure.
    return call({kHelperClass, method, kVoidSignature, std::nullopt}).has_value();
}

bool JavaBridge::callStaticVoidMethod(const std::string& method, const std::string& argument) {
    return call({kHelperClass, method, kStringArgumentSignature, argument}).has_value();
}

std::optional<std::string> JavaBridge::callStaticStringMethod(const std::string& method) {
    return call({kHelperClass, method, kStringResultSignature, std::nullopt});
}

}  // namespace sprout
