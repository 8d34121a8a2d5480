/*
 * Calls static Java methods through JNI on the virtual machine given to create(). callStatic()
 * gets the thread's environment, takes the class from those stored by keepClass() or looks it up
 * by name, resolves the method and chooses the JNI call by its signature. A missing class or
 * method gives an empty optional, while a method that was found but threw gives an empty string.
 * In a build without JNI, create() returns null.
 */
#include "engine/platform/JavaJniBackend.h"

#ifdef SPROUT_HAVE_JNI
#include <jni.h>

#include "engine/platform/JniText.h"
#endif

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"

namespace sprout {

std::unique_ptr<JavaJniBackend> JavaJniBackend::create(void* javaVm) {
#ifdef SPROUT_HAVE_JNI
    if (!javaVm) return nullptr;
    return std::unique_ptr<JavaJniBackend>(new JavaJniBackend(javaVm));
#else
    (void)javaVm;
    sprout::log("java: this build has no JNI");
    return nullptr;
#endif
}

#ifdef SPROUT_HAVE_JNI

namespace {

// A JNIEnv belongs to one thread, so it is asked for on each use and not stored. A thread the
// machine does not know yet is attached first.
JNIEnv* environment(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            return nullptr;
        }
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return env;
}

// Most JNI functions must not be called while an exception is pending, so this follows the calls
// that can raise one. True means there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JavaJniBackend::~JavaJniBackend() {
    auto* vm = static_cast<JavaVM*>(vm_);
    JNIEnv* env = nullptr;
    // Only a thread the machine knows may drop references; at process exit there may be none.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    for (auto& [name, cls] : classes_)
        env->DeleteGlobalRef(static_cast<jclass>(cls));
}

// On a natively attached thread FindClass searches only the system class loader. Application
// classes therefore have to be looked up beforehand, on a thread that can see them, and kept for
// callStatic().
bool JavaJniBackend::keepClass(const std::string& className) {
    if (classes_.count(className)) return true;
    JNIEnv* env = environment(static_cast<JavaVM*>(vm_));
    if (!env) return false;
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        clearException(env);
        sprout::log("java: class %s not found while loading", className.c_str());
        return false;
    }
    // A global reference stays valid across threads and calls; the local one from FindClass does
    // not.
    classes_[className] = env->NewGlobalRef(cls);
    env->DeleteLocalRef(cls);
    return true;
}

std::optional<std::string> JavaJniBackend::callStatic(const JavaCall& call) {
    auto* vm = static_cast<JavaVM*>(vm_);
    JNIEnv* env = environment(vm);
    if (!env) {
        sprout::log("java: no JNI environment for %s", call.method.c_str());
        return std::nullopt;
    }
    jclass cls = nullptr;
    // Tells release() whether `cls` is a local reference to delete. A kept class must survive for
    // later calls.
    bool local = false;
    if (auto kept = classes_.find(call.className); kept != classes_.end()) {
        cls = static_cast<jclass>(kept->second);
    } else {
        cls = env->FindClass(call.className.c_str());
        local = true;
        if (!cls) {
            clearException(env);
            sprout::log("java: class %s not found", call.className.c_str());
            return std::nullopt;
        }
    }
    auto release = [&] {
        if (local) env->DeleteLocalRef(cls);
    };
    jmethodID method = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
    if (!method) {
        // A failed lookup leaves a NoSuchMethodError pending. A method of the same name with
        // another signature ends here too.
        clearException(env);
        release();
        return std::nullopt;
    }
    // The method exists from here on, so the result is never an empty optional: void methods, a
    // null text and an exception all leave "".
    std::optional<std::string> result = std::string();
    if (call.signature == JavaBridge::kStringResultSignature) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, method));
        if (clearException(env)) {
            sprout::log("java: %s threw", call.method.c_str());
        } else if (text) {
            result = JniText::fromJava(env, text, call.method.c_str()).value_or(std::string());
        }
        // On an attached native thread no return to Java frees local references, so they would
        // pile up unless deleted here.
        if (text) env->DeleteLocalRef(text);
    } else if (call.signature == JavaBridge::kStringArgumentSignature) {
        jstring arg = JniText::toJava(env, call.argument.value_or(""));
        if (!arg) {
            clearException(env);
            sprout::log("java: no memory for the argument of %s", call.method.c_str());
        } else {
            env->CallStaticVoidMethod(cls, method, arg);
            if (clearException(env)) sprout::log("java: %s threw", call.method.c_str());
            env->DeleteLocalRef(arg);
        }
    } else {
        env->CallStaticVoidMethod(cls, method);
        if (clearException(env)) sprout::log("java: %s threw", call.method.c_str());
    }
    release();
    return result;
}

#else

JavaJniBackend::~JavaJniBackend() = default;

bool JavaJniBackend::keepClass(const std::string&) {
    return false;
}

// An empty optional reads as "method not found", so callers need no separate case for builds
// without JNI.
std::optional<std::string> JavaJniBackend::callStatic(const JavaCall&) {
    return std::nullopt;
}

#endif

}  // namespace sprout
