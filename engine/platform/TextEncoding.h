#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sprout {

// Conversions between the UTF-8 the engine keeps and the UTF-16 that Java strings hold. JNI's
// own "modified UTF-8" writes a character outside the Basic Multilingual Plane as two 3-byte
// surrogates (and NUL as two bytes), which is not UTF-8; going through UTF-16 avoids it.
class TextEncoding {
  public:
    // UTF-16 to UTF-8. Empty optional when the text is not valid UTF-16 (an unpaired surrogate).
    static std::optional<std::string> utf16ToUtf8(std::u16string_view text);
    // UTF-8 to UTF-16. A byte sequence that is not UTF-8 becomes U+FFFD and `valid` (when given)
    // is set to false.
    static std::u16string utf8ToUtf16(std::string_view text, bool* valid = nullptr);
};

}  // namespace sprout
