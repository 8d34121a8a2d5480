#include "desktop/Flags.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/WindowHost.h"

namespace desktop {

namespace {

bool toNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0;
}

}  // namespace

const char* usage() {
    return "usage: nursery [--size WxH|tablet|tablet-hd|phone] [--safe-left N] [--headless]\n"
           "               [--screenshot-at SECONDS:FILE]... [--quit-after SECONDS] [--frames N]\n"
           "  sizes: 1024x768 (tablet), 2048x1536 (tablet-hd), 2340x1080 (phone), or any WxH\n";
}

bool parseFlags(int argc, char** argv, Flags& out, std::string& error,
                std::vector<std::string>& unknown) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            if (!sprout::WindowHost::parseSize(v, out.size)) {
                error = std::string("--size: '") + v + "' is not WxH or a preset";
                return false;
            }
        } else if (a == "--safe-left") {
            const char* v = value("--safe-left");
            double n = 0;
            if (!v) return false;
            if (!toNumber(v, n)) {
                error = std::string("--safe-left: '") + v + "' is not a number of points";
                return false;
            }
            out.safeLeft = static_cast<float>(n);
        } else if (a == "--screenshot-at") {
            const char* v = value("--screenshot-at");
            if (!v) return false;
            std::string s = v;
            size_t colon = s.find(':');
            double seconds = 0;
            if (colon == std::string::npos || colon + 1 >= s.size() ||
                !toNumber(s.substr(0, colon).c_str(), seconds)) {
                error = "--screenshot-at: '" + s + "' is not SECONDS:FILE";
                return false;
            }
            out.screenshots.push_back({seconds, s.substr(colon + 1)});
        } else if (a == "--quit-after") {
            const char* v = value("--quit-after");
            if (!v) return false;
            if (!toNumber(v, out.quitAfter)) {
                error = std::string("--quit-after: '") + v + "' is not a number of seconds";
                return false;
            }
        } else if (a == "--frames") {
            const char* v = value("--frames");
            double n = 0;
            if (!v) return false;
            if (!toNumber(v, n)) {
                error = std::string("--frames: '") + v + "' is not a count";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else {
            unknown.push_back(a);
        }
    }
    if (out.safeLeft >= out.size.width) {
        error = "--safe-left is not smaller than the window width";
        return false;
    }
    return true;
}

}  // namespace desktop
