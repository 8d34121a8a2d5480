#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace desktop {

// The desktop program's own flags (the harness modes are read before these).
struct Flags {
    struct Screenshot {
        double seconds = 0;
        std::string file;
    };
    sprout::Size size{1024, 768};         // --size WxH or a preset name
    float safeLeft = 0;                   // --safe-left N
    bool headless = false;                // --headless
    std::vector<Screenshot> screenshots;  // --screenshot-at SECONDS:FILE (repeatable)
    double quitAfter = 0;                 // --quit-after SECONDS (0: window until closed)
    int frames = 0;                       // --frames N (headless run length when nothing else says)
    std::string serverUrl;                // --server URL (else $NURSERY_SERVER_URL)
    std::string language;                 // --language N: the desktop host's getLanguage answer
    bool noAudio = false;                 // --no-audio: the silent audio backend
    bool help = false;
};

// Parses argv. Unknown flags are left for others and reported in `unknown`. False, with
// `error` set, on a malformed value.
bool parseFlags(int argc, char** argv, Flags& out, std::string& error,
                std::vector<std::string>& unknown);

const char* usage();

}  // namespace desktop
