#pragma once

// Java strings to and from the engine's UTF-8, through UTF-16 (see TextEncoding). Engine-private:
// only the JNI parts of the platform module include this header.
#ifdef SPROUT_HAVE_JNI

#include <jni.h>

#include <optional>
#include <string>

namespace sprout {

class JniText {
  public:
    // The string's text as UTF-8. Empty optional for a null string or text that is not valid
    // UTF-16; `what` names the value in the log line written then.
    static std::optional<std::string> fromJava(JNIEnv* env, jstring text, const char* what);
    // A new local reference to a Java string holding `text` (not-UTF-8 bytes become U+FFFD, with
    // a log line). Null only when the virtual machine is out of memory.
    static jstring toJava(JNIEnv* env, const std::string& text);
};

}  // namespace sprout

#endif
