// The desktop program's runs: the game's onExit ends a headless run and a window's loop, the
// flags reach the Java side; and the flags themselves.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/DesktopRun.h"
#include "desktop/Flags.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using desktop::JavaDesktopHost;

namespace {

// Asks for the language at launch and calls onExit on its 20th frame.
class ExitingApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        // Read during launch, so the test also shows that the Java side is already answering by
        // then; "missing" marks a call that returned no value.
        language = JavaBridge::callStaticStringMethod("getLanguage").value_or("missing");
        Director::getInstance()->runWithScene(Scene::create());
        Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float) {
            ++frames;
            // Tested before exited is set below, so the 20th frame does not count itself; only a
            // 21st frame would raise the counter.
            if (exited) ++framesAfterExit;
            if (frames == 20) {
                // Set before the call, so the flag holds even if the frame goes no further than
                // onExit.
                exited = true;
                JavaBridge::callStaticVoidMethod("onExit");
            }
        });
        return true;
    }
    std::string language;
    int frames = 0;
    bool exited = false;
    // Zero proves that the run stopped with the frame that called onExit.
    int framesAfterExit = 0;
};

// Fixture for whole runs of the desktop program. It keeps SDL video loaded across the tests, so
// each run starts and ends its own window or headless loop on top of it.
class DesktopRun : public sprout::testing::EngineTest {
  protected:
    static void SetUpTestSuite() {
        // Video and the GL library stay loaded, so the GL driver's memory stays reachable.
        static const bool pinned = [] {
            // The hint has to precede SDL_InitSubSystem, which chooses the video driver. A failure
            // here is not reported; the window test decides for itself whether to skip.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)pinned;
    }
    void TearDown() override {
        sprout::testing::pinGraphicsDriver();
        EngineTest::TearDown();
    }
    // Settings for the window test, with pictures kept under the temporary folder. The headless
    // test instead derives its settings from the flags, because it checks that the language passes
    // through them.
    JavaDesktopHost::Settings java() {
        JavaDesktopHost::Settings s;
        s.picturesDir = std::filesystem::temp_directory_path().string() + "/desktop-run-pictures";
        return s;
    }
};

// The language "9" travels from the flags through javaSettings to the app's getLanguage call. The
// quitAfter limit would also end the run, so the exit status alone proves little: the exited flag,
// the frame counter and the log line show that onExit was the cause.
TEST_F(DesktopRun, OnExitEndsAHeadlessRunAtOnce) {
    desktop::Flags flags;
    flags.headless = true;
    flags.quitAfter = 60;
    flags.language = "9";
    ExitingApp app;
    EXPECT_EQ(desktop::runHeadless(flags, app, desktop::javaSettings(flags)), 0);
    EXPECT_EQ(app.language, "9");
    EXPECT_TRUE(app.exited);
    EXPECT_EQ(app.framesAfterExit, 0);
    EXPECT_TRUE(logged("the game ended the program (onExit)"));
    EXPECT_EQ(JavaBridge::getBackend(), nullptr);  // the Java side went with the run
}

TEST_F(DesktopRun, OnExitEndsTheWindowLoop) {
    desktop::Flags flags;
    flags.size = Size(160, 120);
    flags.quitAfter = 60;  // a safety net only: the run ends on the 20th frame
    ExitingApp app;
    int rc = desktop::runWindow(flags, app, java());
    // Status 1 without ever reaching onExit is taken as a machine that cannot open the window. Any
    // other failure falls through to the checks below, and so does status 1 after onExit.
    if (!app.exited && rc == 1) GTEST_SKIP() << "no offscreen window here";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(app.frames, 20);
    EXPECT_EQ(app.framesAfterExit, 0);
    EXPECT_EQ(JavaBridge::getBackend(), nullptr);
}

// Each row gives the arguments, whether they are accepted, and the values expected in the flags.
// For a refused row the last three columns are not compared, as the loop moves on after checking
// that an error was given.
TEST(DesktopFlags, ServerLanguageAndAudio) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::string server, language;
        bool noAudio;
    } cases[] = {
        {{"--server", "http://127.0.0.1:8080"}, true, "http://127.0.0.1:8080", "", false},
        {{"--server", "https://example.org/base"}, true, "https://example.org/base", "", false},
        {{"--server", "file:///etc/passwd"}, false, "", "", false},
        {{"--server"}, false, "", "", false},
        {{"--language", "1"}, true, "", "1", false},
        {{"--language", "12", "--no-audio"}, true, "", "12", true},
        {{"--language", "0"}, false, "", "", false},
        {{"--language", "2.5"}, false, "", "", false},
        {{"--language", "en"}, false, "", "", false},
        {{"--no-audio", "--headless"}, true, "", "", true},
    };
    for (auto& c : cases) {
        // The first entry stands for the program name, as in main's argv, so the flags start at
        // index 1.
        std::vector<char*> argv{const_cast<char*>("nursery")};
        std::string joined;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
            // Joined only for the failure messages, to tell which row broke.
            joined += std::string(a) + " ";
        }
        // Fresh flags for each row keep one row's values from satisfying the next.
        desktop::Flags f;
        std::string error;
        std::vector<std::string> unknown;
        bool ok =
            desktop::parseFlags(static_cast<int>(argv.size()), argv.data(), f, error, unknown);
        EXPECT_EQ(ok, c.ok) << joined << error;
        if (!ok) {
            EXPECT_FALSE(error.empty()) << joined;
            continue;
        }
        EXPECT_EQ(f.serverUrl, c.server) << joined;
        EXPECT_EQ(f.language, c.language) << joined;
        EXPECT_EQ(f.noAudio, c.noAudio) << joined;
        // A recognised flag must not also be listed as unknown, which parseFlags reports
        // separately from its result.
        EXPECT_TRUE(unknown.empty()) << joined;
        // The language must reach the Java settings exactly when it was given: filled for "1",
        // empty for a row with only a server.
        EXPECT_EQ(desktop::javaSettings(f).language.empty(), c.language.empty()) << joined;
    }
}

// Every number is read strictly (finite, whole where a count is meant, within its range) and a
// server needs a host; a refused value is named in the error.
TEST(DesktopFlags, AbsurdNumbersAndUrlsAreRefusedByName) {
    // The values aim at particular slips in number reading. 4294967312 is 2^32 + 16 and would pass
    // as 16 if cut to 32 bits; 3e9 is above the signed 32-bit maximum of 2147483647; "nan" fails
    // every ordered comparison, so a plain range test may let it through; 99999 is above the
    // highest port, 65535. "1024x768x" and "2.5" start with a valid number, so reading must not
    // stop there.
    const std::vector<std::vector<const char*>> refused = {
        {"--safe-left", "inf"},
        {"--safe-left", "nan"},
        {"--safe-left", "1e30"},
        {"--safe-left", "-1"},
        {"--safe-left", "2000"},  // wider than the default 1024-point window
        {"--frames", "3e9"},
        {"--frames", "2.5"},
        {"--frames", "-1"},
        {"--size", "4294967312x16"},
        {"--size", "1024x768x"},
        {"--size", "x768"},
        {"--quit-after", "1e300"},
        {"--quit-after", "nan"},
        {"--screenshot-at", "inf:a.png"},
        {"--language", "1e20"},
        {"--server", "http://"},
        {"--server", "http://:80"},
        {"--server", "http://h:99999"},
        {"--server", "http:// /x"},
    };
    for (const auto& args : refused) {
        std::vector<char*> argv{const_cast<char*>("nursery")};
        for (const char* a : args)
            argv.push_back(const_cast<char*>(a));
        desktop::Flags f;
        std::string error;
        std::vector<std::string> unknown;
        EXPECT_FALSE(
            desktop::parseFlags(static_cast<int>(argv.size()), argv.data(), f, error, unknown))
            << args[0] << " " << args[1];
        // Looks for the flag's name in the message, not for the refused value.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
    // Accepted as they stand: the scheme in any case, a port, a fraction of a second.
    for (std::vector<const char*> args :
         {std::vector<const char*>{"--server", "HTTP://127.0.0.1:8080"},
          {"--server", "https://user@example.org:443/base"},
          {"--quit-after", "0.5"},
          {"--frames", "600"},
          {"--size", "2340x1080"}}) {
        std::vector<char*> argv{const_cast<char*>("nursery")};
        for (const char* a : args)
            argv.push_back(const_cast<char*>(a));
        desktop::Flags f;
        std::string error;
        std::vector<std::string> unknown;
        // Checks acceptance only; the parsed values are not compared here.
        EXPECT_TRUE(
            desktop::parseFlags(static_cast<int>(argv.size()), argv.data(), f, error, unknown))
            << args[0] << " " << args[1] << ": " << error;
    }
}

// The list is kept by hand, so a new flag needs an entry here to be covered. EXPECT lets the loop
// go on, and one run names every flag missing from the help.
TEST(DesktopFlags, HelpNamesEveryFlag) {
    const std::string help = desktop::usage();
    for (const char* flag : {"--size", "--safe-left", "--headless", "--screenshot-at",
                             "--quit-after", "--frames", "--server", "--language", "--no-audio",
                             "--assets", "--demo", "--script", "--monkey", "--tour"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
