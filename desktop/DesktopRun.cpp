/*
 * Runs an application on the desktop, either stepping frames itself without a window or leaving
 * the loop to the window host. Both ways create the host first and the Java side second, so the
 * Java side is destroyed first, and both reset the director while the two still exist.
 */
#include "desktop/DesktopRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/DesktopJavaSide.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/WindowHost.h"
#include "engine/scene/Director.h"

namespace desktop {

desktop::JavaDesktopHost::Settings javaSettings(const Flags& flags) {
    desktop::JavaDesktopHost::Settings settings =
        desktop::JavaDesktopHost::Settings::fromEnvironment();
    // An empty flag keeps the language from the environment.
    if (!flags.language.empty()) settings.language = flags.language;
    return settings;
}

int runHeadless(const Flags& flags, sprout::Application& app,
                desktop::JavaDesktopHost::Settings javaSettings) {
    sprout::HeadlessHost host({flags.size, flags.safeLeft});
    // Drawing is only needed for pictures; without it the run is pure logic.
    if (!flags.screenshots.empty() && !host.enableRendering()) {
        std::fprintf(stderr, "nursery: no renderer for headless screenshots\n");
        return 1;
    }
    DesktopJavaSide java(std::move(javaSettings));
    // Possible before boot here, because enableRendering has already run if pictures were asked
    // for.
    java.showOn(host.getRenderer());
    if (!host.boot(&app)) return 1;
    auto shots = flags.screenshots;
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.seconds < b.seconds; });
    double end = flags.quitAfter;
    if (end <= 0 && !shots.empty()) end = shots.back().seconds;
    // A frame count given by flag wins over the time; otherwise 2.5 s becomes 150 frames.
    long frames =
        flags.frames > 0 ? flags.frames : std::lround(end / sprout::HeadlessHost::kFrameSeconds);
    // With a screenshot at 0 s the count may stay 0: the loop below still makes one pass and takes
    // it.
    if (frames <= 0 && shots.empty()) frames = 120;
    size_t next = 0;
    // The extra pass at f == frames steps nothing; it saves the pictures that fell due with the
    // last step. Pictures timed after the end, or after a quit, are not taken.
    for (long f = 0; f <= frames && !java.quitRequested(); ++f) {
        // The small tolerance keeps rounding in the summed frame times from delaying a picture by
        // a frame.
        while (next < shots.size() && shots[next].seconds <= host.secondsStepped() + 1e-9) {
            if (host.savePNG(shots[next].file)) {
                sprout::log("nursery: screenshot at %.2f s written to %s", shots[next].seconds,
                            shots[next].file.c_str());
            } else {
                sprout::log("nursery: screenshot '%s' could not be written",
                            shots[next].file.c_str());
            }
            ++next;
        }
        if (f < frames) host.stepFrame();
    }
    if (java.quitRequested()) sprout::log("nursery: the game ended the program (onExit)");
    sprout::log("nursery: ran %llu frames headless", host.framesStepped());
    sprout::Director::getInstance()->reset();
    return 0;
}

int runWindow(const Flags& flags, sprout::Application& app,
              desktop::JavaDesktopHost::Settings javaSettings) {
    sprout::WindowHost::Options options;
    options.windowSize = flags.size;
    options.safeLeft = flags.safeLeft;
    for (auto& s : flags.screenshots)
        options.screenshots.push_back({s.seconds, s.file});
    options.quitAfterSeconds = flags.quitAfter;
    sprout::WindowHost host(options);
    // The game talks to the Java side while it launches; its drawing needs the window's renderer.
    DesktopJavaSide java(std::move(javaSettings));
    if (!host.boot(&app)) {
        std::fprintf(stderr, "nursery: no window could be opened; run with --headless\n");
        return 1;
    }
    java.showOn(host);
    int rc = host.run();
    sprout::Director::getInstance()->reset();
    return rc;
}

}  // namespace desktop
