// The desktop program's tour of the game: every stop's checks hold and every stop has its picture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/GameSetup.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/RenderFixture.h"
#include "tools/harness/GameHooks.h"
#include "tools/harness/ScriptRunner.h"
#include "tools/harness/Tour.h"

namespace fs = std::filesystem;

namespace {

TEST(DesktopTour, VisitsTheFirstRunsPopUpsEveryScreenAndTheRatingPrompt) {
    // The hint has to be set before the video subsystem starts, because SDL picks its driver
    // during that call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);  // kept, with the GL driver, until exit
    SDL_GL_LoadLibrary(nullptr);
    std::string assets = std::string(NURSERY_BINARY_DIR) + "/assets";
    // `argv` points into the buffer of `assets`, so that string must outlive it and not be
    // resized; the closing null is not counted in `argc`.
    std::vector<char*> argv{const_cast<char*>("nursery"), const_cast<char*>("--assets"),
                            assets.data(), nullptr};
    int argc = 3;
    desktop::GameSetup setup = desktop::setUpGame(argc, argv.data());
    EXPECT_FALSE(setup.demo);
    // Setup takes the options it knows out of the arguments: of the three passed, just the program
    // name is left.
    EXPECT_EQ(argc, 1);

    // The process id keeps test runs going on at the same time out of each other's pictures.
    const fs::path out = fs::temp_directory_path() / ("desktop-tour-" + std::to_string(::getpid()));
    std::stringstream log, err;
    int rc = harness::runTour(out.string(), harness::HarnessOptions(), log, err);
    sprout::testing::pinGraphicsDriver();
    EXPECT_EQ(rc, harness::ScriptRunner::kPassed) << err.str() << log.str();
    for (const char* stop :
         {"01-consent", "02-policy-dialog", "03-logo", "04-home", "05-support", "06-map",
          "07-rating-prompt", "08-exit-dialog", "09-more-games", "contact-sheet"})
        EXPECT_TRUE(fs::exists(out / (std::string(stop) + ".png"))) << stop;

    // These settings outlive the test, so they are cleared for whatever runs next in this process;
    // the checks after setup are EXPECTs, so a failed one still gets here.
    harness::gameHooks() = harness::GameHooks();
    sprout::Application::setInitHook(nullptr);
    sprout::FileUtils::getInstance().setAssetRoot("");
    std::error_code ec;
    fs::remove_all(out, ec);
}

}  // namespace
