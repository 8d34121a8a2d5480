// The nursery desktop program: flags, then a window or the headless host.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DemoApplication.h"
#include "desktop/DesktopRun.h"
#include "desktop/Flags.h"
#include "desktop/GameSetup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/render/TrueTypeFont.h"
#include "tools/harness/Driver.h"

int main(int argc, char** argv) {
    // The engine reads this program's settings (NURSERY_*) and keeps its data in "nursery".
    sprout::ProgramIdentity::set("nursery", "NURSERY_");
    // The game, unless --demo asks for the engine demo; the asset tree from --assets.
    const desktop::GameSetup game = desktop::setUpGame(argc, argv);
    if (const char* font = std::getenv("NURSERY_FONT"); font && *font)
        sprout::TrueTypeFont::setDefaultFile(font);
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
    const auto java = desktop::javaSettings(flags);
    return flags.headless ? desktop::runHeadless(flags, *app, java)
                          : desktop::runWindow(flags, *app, java);
}
