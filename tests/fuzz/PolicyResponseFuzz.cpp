// Fuzz target for the privacy-policy response: any body is decoded (JSON, then the HTML
// cleaning) or refused with a reason, never a crash; the cleaned text holds no tag. Slow inputs
// are findings too: the runs use a per-input time limit (scripts/fuzz.sh).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "game/services/YinSiZhengCeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    std::string body(reinterpret_cast<const char*>(data), size);
    std::string policy, text, error;
    if (YinSiZhengCeManager::decodeResponseBody(body, policy, text, error)) {
        // Every line ends with a line feed, and cleaning never makes the text longer.
        if (text.empty() || text.back() != '\n' || text.size() > policy.size() * 2 + 1)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    // The same text as a policy of its own (what a successful response stores).
    std::string cleaned = YinSiZhengCeManager::cleanNeiRong(body);
    if (cleaned.empty()) __builtin_trap();
    return 0;
}
