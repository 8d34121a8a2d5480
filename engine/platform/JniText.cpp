/*
 * Converts Java strings to UTF-8 and back by way of UTF-16 code units, leaving the encoding rules
 * to TextEncoding and handling the JNI calls and log lines here.
 */
#include "engine/platform/JniText.h"

#ifdef SPROUT_HAVE_JNI

#include "engine/base/Log.h"
#include "engine/platform/TextEncoding.h"

namespace sprout {

std::optional<std::string> JniText::fromJava(JNIEnv* env, jstring text, const char* what) {
    if (!env || !text) {
        log("java: %s is a null string; taking it as empty", what);
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        log("java: %s could not be read", what);
        return std::nullopt;
    }
    // JNI does not promise a terminating NUL, so the length travels with the pointer. It counts
    // UTF-16 units: U+1F600 counts as 2.
    std::u16string_view view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    std::optional<std::string> result = TextEncoding::utf16ToUtf8(view);
    // Released whether or not the text was valid, and only after the conversion, because `view`
    // points into these characters.
    env->ReleaseStringChars(text, chars);
    if (!result) log("java: %s is not valid UTF-16; taking it as empty", what);
    return result;
}

jstring JniText::toJava(JNIEnv* env, const std::string& text) {
    bool valid = true;
    std::u16string utf16 = TextEncoding::utf8ToUtf16(text, &valid);
    if (!valid) log("java: a text for Java is not UTF-8; bad bytes sent as U+FFFD");
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                          static_cast<jsize>(utf16.size()));
}

}  // namespace sprout

#endif
