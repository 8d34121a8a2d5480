// The first-run script (also the tour of these screens) runs through and holds.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <fstream>
#include <sstream>

#include "tests/game/screens/GameFixture.h"
#include "tools/harness/ScriptRunner.h"

namespace {

class FirstRunScript : public gametest::GameFixture {
  protected:
    // Video and the GL library stay loaded for the whole run, so the GL driver is never
    // unloaded and what it holds stays reachable for the leak checker.
    static void SetUpTestSuite() {
        static const bool pinned = [] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)pinned;
    }
    // The driver's libraries, loaded by the renderer, stay mapped until exit.
    static void pinLoadedLibraries() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && info->dlpi_name[0] == '/')
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                return 0;
            },
            nullptr);
    }
};

TEST_F(FirstRunScript, PlaysFromConsentToTheMap) {
    std::ifstream in(std::string(NURSERY_SOURCE_DIR) + "/tests/game/screens/first-run.txt");
    ASSERT_TRUE(in) << "first-run.txt missing";
    std::stringstream text;
    text << in.rdbuf();
    harness::HarnessOptions options;
    options.dataDir = dataDir;
    options.render = true;
    harness::ScriptRunner runner(options);
    const char* keep = std::getenv("NURSERY_FIRST_RUN_SHOTS");
    runner.setOutputDir(keep ? keep : dataDir + "/shots");
    std::stringstream out, err;
    int rc = runner.runText(text.str(), "first-run.txt", out, err);
    pinLoadedLibraries();
    EXPECT_EQ(rc, harness::ScriptRunner::kPassed) << err.str() << out.str();
    EXPECT_EQ(runner.screenshots().size(), 6u);
}

}  // namespace
