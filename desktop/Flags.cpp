/*
 * Turns the command line into a Flags value for the desktop program. parseFlags walks the words
 * once, takes a following word for flags that need one, and checks each value before storing it.
 * The first bad value ends the walk with a message in `error`, while words it does not know are
 * collected in `unknown` for another reader. One check that involves two flags waits until the
 * whole line is read.
 */
#include "desktop/Flags.h"

#include <cstdlib>
#include <cstring>

#include "engine/net/HttpClient.h"
#include "engine/platform/WindowHost.h"
#include "tools/harness/ScriptNumbers.h"

namespace desktop {

namespace {

// The longest time a flag may name, in seconds (a day; also keeps frame counts in range).
constexpr double kMaxSeconds = 86400.0;
// A day at 60 frames a second, 5,184,000, which fits in an int; parseFlags relies on that when it
// narrows --frames.
constexpr long long kMaxFrames = 86400LL * 60;

// A finite number from 0 to `high`, the whole word (the driver's strict reading of numbers).
bool toNumber(const char* text, double& out, double high = kMaxSeconds) {
    // Parsed into a local first, so a rejected word leaves the caller's value, often a default,
    // untouched.
    double v = 0;
    if (!harness::scriptNumber(text, v) || v < 0 || v > high) return false;
    out = v;
    return true;
}

}  // namespace

// The text is one string literal, so the pointer stays valid for the whole run and must not be
// freed. Some flags listed here are not read by parseFlags: setUpGame takes --demo and --assets
// out of argv.
const char* usage() {
    return "usage: nursery [--size WxH|tablet|tablet-hd|phone] [--safe-left N] [--headless]\n"
           "               [--screenshot-at SECONDS:FILE]... [--quit-after SECONDS] [--frames N]\n"
           "               [--server URL] [--language N] [--no-audio] [--assets DIR] [--demo]\n"
           "       nursery --headless --script FILE|- | --monkey N [--seed S] [--draw] | --tour "
           "OUT_DIR\n"
           "  sizes: 1024x768 (tablet), 2048x1536 (tablet-hd), 2340x1080 (phone), or any WxH\n"
           "  --server URL     the maker's server (http or https; else $NURSERY_SERVER_URL)\n"
           "  --language N     what getLanguage answers: 1 Chinese, 2 English, ... 12 Thai\n"
           "                   (else $NURSERY_LANGUAGE, else from the locale)\n"
           "  --no-audio       no sound device (headless runs are always silent)\n"
           "  --headless       no window: fixed 1/60 s frames, screenshots with --screenshot-at\n"
           "  --quit-after S   end after S seconds of run time (the game's onExit ends it too)\n"
           "  more settings (environment variables): docs/settings.md\n";
}

// On false, flags read before the bad one have already been stored in `out`. A repeated flag
// overwrites its earlier value, except --screenshot-at, which adds an entry each time.
bool parseFlags(int argc, char** argv, Flags& out, std::string& error,
                std::vector<std::string>& unknown) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word and moves `i` past it, so the loop does not read it again as a flag.
        // The word is taken whatever it looks like: "--size --headless" hands "--headless" to the
        // size parser. On null, `error` is already set and the caller only has to return false.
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
            if (!toNumber(v, n, 8192)) {
                error = std::string("--safe-left: '") + v + "' is not a number of points (0-8192)";
                return false;
            }
            out.safeLeft = static_cast<float>(n);
        } else if (a == "--screenshot-at") {
            const char* v = value("--screenshot-at");
            if (!v) return false;
            std::string s = v;
            // Splits at the first colon, so the file name may hold more of them: "2.5:C:/a.png"
            // gives 2.5 seconds and "C:/a.png". "3:" is refused because no file name follows.
            size_t colon = s.find(':');
            double seconds = 0;
            if (colon == std::string::npos || colon + 1 >= s.size() ||
                !toNumber(s.substr(0, colon).c_str(), seconds)) {
                error = "--screenshot-at: '" + s + "' is not SECONDS:FILE (0-86400 seconds)";
                return false;
            }
            out.screenshots.push_back({seconds, s.substr(colon + 1)});
        } else if (a == "--quit-after") {
            const char* v = value("--quit-after");
            if (!v) return false;
            if (!toNumber(v, out.quitAfter)) {
                error =
                    std::string("--quit-after: '") + v + "' is not a number of seconds (0-86400)";
                return false;
            }
        } else if (a == "--frames") {
            const char* v = value("--frames");
            long long n = 0;
            if (!v) return false;
            if (!harness::scriptWholeNumber(v, 0, kMaxFrames, n)) {
                error = std::string("--frames: '") + v + "' is not a count (0-" +
                        std::to_string(kMaxFrames) + ")";
                return false;
            }
            // The cast loses nothing, as the value is at most kMaxFrames.
            out.frames = static_cast<int>(n);
        } else if (a == "--server") {
            const char* v = value("--server");
            if (!v) return false;
            std::string url = v;
            if (!sprout::HttpClient::isServerUrl(url)) {
                error = "--server: '" + url + "' is not an http or https URL with a host";
                return false;
            }
            out.serverUrl = url;
        } else if (a == "--language") {
            const char* v = value("--language");
            long long n = 0;
            if (!v) return false;
            if (!harness::scriptWholeNumber(v, 1, 99, n)) {
                error = std::string("--language: '") + v + "' is not a language number (1, 2, ...)";
                return false;
            }
            out.language = std::to_string(n);
        } else if (a == "--no-audio") {
            out.noAudio = true;
        } else {
            // A flag's value is not recognised as such here: "--seed 5" adds both words, in order.
            unknown.push_back(a);
        }
    }
    // Checked after the loop because --size and --safe-left may come in either order. With the
    // default width of 1024, an inset of 1023 passes and 1024 fails.
    if (out.safeLeft >= out.size.width) {
        error = "--safe-left is not smaller than the window width";
        return false;
    }
    return true;
}

}  // namespace desktop
