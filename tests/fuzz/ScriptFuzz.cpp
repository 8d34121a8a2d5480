// Fuzz target for the driver's script parser and node paths: any text parses or is refused
// with a line and a message, never a crash; every number it accepts is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "tools/harness/NodePath.h"
#include "tools/harness/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    harness::Script script;
    harness::Script::Error error;
    // Includes are resolved against an empty folder, so only the text itself is read.
    if (harness::Script::parse(text, script, error, "/nonexistent/fuzz.txt")) {
        if (script.commands.empty()) __builtin_trap();
        for (const auto& c : script.commands)
            if (!std::isfinite(c.number)) __builtin_trap();
    } else if (error.message.empty()) {
        __builtin_trap();
    }
    // Each line alone as a node path.
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        harness::NodePath path;
        std::string why;
        if (!harness::NodePath::parse(line, path, why) && why.empty()) __builtin_trap();
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return 0;
}
