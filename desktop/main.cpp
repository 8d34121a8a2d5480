// The nursery desktop program: flags, then a window or the headless host.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DemoApplication.h"
#include "desktop/DesktopJavaSide.h"
#include "desktop/Flags.h"
#include "desktop/GameSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/WindowHost.h"
#include "engine/scene/Director.h"
#include "tools/harness/Driver.h"

namespace {

// The Java side as the desktop plays it, with the language the flags ask for.
sprout::JavaDesktopHost::Settings javaSettings(const desktop::Flags& flags) {
    sprout::JavaDesktopHost::Settings settings =
        sprout::JavaDesktopHost::Settings::fromEnvironment();
    if (!flags.language.empty()) settings.language = flags.language;
    return settings;
}

int runHeadless(const desktop::Flags& flags, sprout::Application& app) {
    sprout::HeadlessHost host({flags.size, flags.safeLeft});
    // Drawing is only needed for pictures; without it the run is pure logic.
    if (!flags.screenshots.empty() && !host.enableRendering()) {
        std::fprintf(stderr, "nursery: no renderer for headless screenshots\n");
        return 1;
    }
    desktop::DesktopJavaSide java(javaSettings(flags));
    java.showOn(host.getRenderer());
    if (!host.boot(&app)) return 1;
    auto shots = flags.screenshots;
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.seconds < b.seconds; });
    double end = flags.quitAfter;
    if (end <= 0 && !shots.empty()) end = shots.back().seconds;
    long frames =
        flags.frames > 0 ? flags.frames : std::lround(end / sprout::HeadlessHost::kFrameSeconds);
    if (frames <= 0 && shots.empty()) frames = 120;
    size_t next = 0;
    for (long f = 0; f <= frames && !java.quitRequested(); ++f) {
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

int runWindow(const desktop::Flags& flags, sprout::Application& app) {
    sprout::WindowHost::Options options;
    options.windowSize = flags.size;
    options.safeLeft = flags.safeLeft;
    for (auto& s : flags.screenshots)
        options.screenshots.push_back({s.seconds, s.file});
    options.quitAfterSeconds = flags.quitAfter;
    sprout::WindowHost host(options);
    // The game talks to the Java side while it launches; its drawing needs the window's renderer.
    desktop::DesktopJavaSide java(javaSettings(flags));
    if (!host.boot(&app)) {
        std::fprintf(stderr, "nursery: no window could be opened; run with --headless\n");
        return 1;
    }
    java.showOn(host);
    int rc = host.run();
    sprout::Director::getInstance()->reset();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    // The game, unless --demo asks for the engine demo; the asset tree from --assets.
    const desktop::GameSetup game = desktop::setUpGame(argc, argv);
    // --script, --monkey and --tour run the game through the harness.
    auto demo = [] { return std::make_unique<desktop::DemoApplication>(); };
    if (auto rc = harness::runHarnessMode(argc, argv, demo)) return *rc;

    desktop::Flags flags;
    std::string error;
    std::vector<std::string> unknown;
    if (!desktop::parseFlags(argc, argv, flags, error, unknown)) {
        std::fprintf(stderr, "nursery: %s\n%s", error.c_str(), desktop::usage());
        return 2;
    }
    if (flags.help) {
        std::fputs(desktop::usage(), stdout);
        return 0;
    }
    for (auto& u : unknown)
        sprout::log("nursery: flag '%s' not known here; ignored", u.c_str());
    if (!flags.serverUrl.empty()) sprout::HttpClient::getInstance()->setServerUrl(flags.serverUrl);
    // Headless runs never open a sound device.
    if (flags.noAudio || flags.headless)
        sprout::AudioEngine::getInstance()->setBackend(
            std::make_unique<sprout::SilentAudioBackend>());
    // The game's application comes from its application-init hook.
    std::unique_ptr<desktop::DemoApplication> demoApp;
    if (game.demo) demoApp = std::make_unique<desktop::DemoApplication>();
    sprout::Application* app =
        demoApp
            ? demoApp.get()
            : (sprout::Application::runInitHook() ? sprout::Application::getInstance() : nullptr);
    if (!app) return 1;
    return flags.headless ? runHeadless(flags, *app) : runWindow(flags, *app);
}
