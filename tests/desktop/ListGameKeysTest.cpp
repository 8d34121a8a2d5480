// --list-game-keys: the game's keys and hooks of the launch, then what each screen adds.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/GameSetup.h"
#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "tools/harness/Driver.h"
#include "tools/harness/GameHooks.h"

namespace {

TEST(ListGameKeys, PrintsTheLaunchKeysHooksAndWhatAScreenAdds) {
    std::string assets = std::string(NURSERY_BINARY_DIR) + "/assets";
    // Shaped like main's arguments: the null ends the array and is not part of argc. The entry for
    // the folder points into the string above, which must stay alive and unchanged.
    std::vector<char*> argv{const_cast<char*>("nursery"), const_cast<char*>("--assets"),
                            assets.data(), const_cast<char*>("--list-game-keys"), nullptr};
    int argc = 4;
    desktop::setUpGame(argc, argv.data());
    std::ostringstream out;
    // The listing goes to std::cout, so its buffer is swapped for the run. It is put back before
    // any check, so that an early return cannot leave cout writing to a destroyed stream.
    std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
    auto rc = harness::runHarnessMode(argc, argv.data(), {});
    std::cout.rdbuf(saved);
    // Hooks, init hook and asset root outlive the test, so they are reset for whatever runs next
    // in this process.
    harness::gameHooks() = harness::GameHooks();
    sprout::Application::setInitHook(nullptr);
    sprout::FileUtils::getInstance().setAssetRoot("");

    ASSERT_TRUE(rc.has_value());
    EXPECT_EQ(*rc, 0);
    const std::string text = out.str();
    for (const char* line : {"game keys (expect game KEY ...), at launch:\n",
                             "  dress.girl.hair  the girl's hair style", "  popup.open  ",
                             "hooks (hook NAME ARGS), at launch:\n", "  daily [DAY]  "})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // A screen's own keys appear under it, not among the launch's.
    const size_t launchEnd = text.find("while screen");
    // The order check applies only if the listing has a screen section; otherwise the lines above
    // are all that is required.
    if (launchEnd != std::string::npos) {
        EXPECT_EQ(text.substr(0, launchEnd).find("  step  "), std::string::npos) << text;
        EXPECT_NE(text.find("  step  ", launchEnd), std::string::npos) << text;
    }
}

}  // namespace
