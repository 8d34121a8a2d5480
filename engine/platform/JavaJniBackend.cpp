/*
 * Carries a JavaCall over JNI: it gets an environment for the calling thread, resolves the class
 * and static method, and picks the form of the call from the signature. An empty optional means
 * the call could not be made, while a call that was made gives a string, empty for void methods
 * and for ones that threw. Pending Java exceptions are cleared along the way, since most JNI
 * functions must not be called while one is pending.
 */
#include "engine/platform/JavaJniBackend.h"

#ifdef NURSERY_HAVE_JNI
#include <jni.h>
#endif

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"

namespace sprout {

std::unique_ptr<JavaJniBackend> JavaJniBackend::create(void* javaVm) {
#ifdef NURSERY_HAVE_JNI
    if (!javaVm) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<JavaJniBackend>(new JavaJniBackend(javaVm));
#else
    (void)javaVm;
    sprout::log("java: this build has no JNI");
    return nullptr;
#endif
}

#ifdef NURSERY_HAVE_JNI

namespace {

// A JNIEnv belongs to one thread, so it is looked up for each call rather than stored. Null means
// that attaching failed or the VM does not support the requested JNI version.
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

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

std::optional<std::string> JavaJniBackend::callStatic(const JavaCall& call) {
    auto* vm = static_cast<JavaVM*>(vm_);
    JNIEnv* env = environment(vm);
    if (!env) {
        sprout::log("java: no JNI environment for %s", call.method.c_str());
        return std::nullopt;
    }
    jclass cls = env->FindClass(call.className.c_str());
    if (!cls) {
        clearException(env);
        sprout::log("java: class %s not found", call.className.c_str());
        return std::nullopt;
    }
    jmethodID method = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
    if (!method) {
        clearException(env);
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }
    std::optional<std::string> result;
    // The signature must match the method's real Java type, because it decides which Call function
    // runs. Those matching neither constant are called as void without arguments.
    if (call.signature == JavaBridge::kStringResultSignature) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, method));
        // Checked before `text` is used, since the returned reference means nothing after an
        // exception.
        if (clearException(env)) {
            sprout::log("java: %s threw", call.method.c_str());
            result = std::string();
        } else if (text) {
            const char* utf = env->GetStringUTFChars(text, nullptr);
            // The characters are copied before the release below ends the buffer's life.
            result = utf ? std::string(utf) : std::string();
            if (utf) env->ReleaseStringUTFChars(text, utf);
            env->DeleteLocalRef(text);
        } else {
            result = std::string();
        }
    } else if (call.signature == JavaBridge::kStringArgumentSignature) {
        // A missing argument reaches Java as an empty string, not as null.
        jstring arg = env->NewStringUTF(call.argument.value_or("").c_str());
        env->CallStaticVoidMethod(cls, method, arg);
        if (clearException(env)) sprout::log("java: %s threw", call.method.c_str());
        if (arg) env->DeleteLocalRef(arg);
        result = std::string();
    } else {
        env->CallStaticVoidMethod(cls, method);
        if (clearException(env)) sprout::log("java: %s threw", call.method.c_str());
        result = std::string();
    }
    env->DeleteLocalRef(cls);
    return result;
}

#else

// Completes the class in builds without JNI, where create() hands out no instance.
std::optional<std::string> JavaJniBackend::callStatic(const JavaCall&) {
    return std::nullopt;
}

#endif

}  // namespace sprout
