/*
 * Chooses a tour script, runs it through a ScriptRunner and joins the resulting screenshots into
 * one contact sheet. The script comes from the game's hooks or falls back to the text below. The
 * sheet is made only after the whole script has passed, from the list of files the runner kept.
 */
#include "tools/harness/Tour.h"

#include <filesystem>
#include <ostream>

#include "engine/base/Log.h"
#include "tools/harness/ContactSheet.h"
#include "tools/harness/ScriptRunner.h"

namespace harness {

namespace fs = std::filesystem;

namespace {

// The engine demo has one screen: it is shown at a few moments, so its animations can be seen
// at different stages, and once after a tap and a drag across it.
const char* kDemoTour = R"(# Tour of the engine demo.
echo touring the engine demo
frames 1
screenshot 01-start.png
wait 0.5
screenshot 02-half-a-second.png
wait 1
screenshot 03-one-and-a-half-seconds.png
wait 2
screenshot 04-three-and-a-half-seconds.png
tap 512,384
drag 200,200 to 800,600 over 0.5
wait 0.5
screenshot 05-after-a-tap-and-a-drag.png
)";

}  // namespace

std::string builtInTourScript() {
    const GameHooks& hooks = gameHooks();
    if (!hooks.tourScript.empty()) return hooks.tourScript;
    // A list of screens is of use only together with the showScreen hook, as the generated script
    // relies on `screen` commands; without both, the demo script is used.
    if (!hooks.showScreen || hooks.tourScreens.empty()) return kDemoTour;
    std::string script = "# Tour of every screen.\n";
    int stop = 0;
    for (const auto& [number, name] : hooks.tourScreens) {
        ++stop;
        // The third stop, showing screen 7 named "shop", gives "03-screen-7-shop". The two-digit
        // stop number keeps the files in visiting order when they are sorted by name.
        std::string file = sprout::stringFormat("%02d-screen-%d", stop, number);
        if (!name.empty()) file += "-" + name;
        script += "screen " + std::to_string(number) + "\n";
        script += sprout::stringFormat("wait %g\n", hooks.tourSettleSeconds);
        // The file name is quoted because a screen name may contain blanks, which would otherwise
        // split it into several words.
        script += "screenshot \"" + file + ".png\"\n";
    }
    return script;
}

int runTour(const std::string& outDir, HarnessOptions options, std::ostream& out,
            std::ostream& err) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // A folder that already exists is not an error. A failure stops the tour before any game is
    // booted.
    if (ec) {
        err << "tour: cannot create " << outDir << ": " << ec.message() << "\n";
        return ScriptRunner::kScriptError;
    }
    options.render = true;
    ScriptRunner runner(options);
    runner.setOutputDir(outDir);
    int rc = runner.runText(builtInTourScript(), "tour", out, err);
    // Screenshots taken before the failing step stay in the folder, but no sheet is made of them.
    if (rc != ScriptRunner::kPassed) return rc;

    std::string sheet = (fs::path(outDir) / "contact-sheet.png").string();
    std::string error;
    if (!writeContactSheet(runner.screenshots(), sheet, error)) {
        err << "tour: " << error << "\n";
        return ScriptRunner::kFailed;
    }
    out << "tour: " << runner.screenshots().size() << " stops in " << outDir << ", contact sheet "
        << sheet << "\n";
    return ScriptRunner::kPassed;
}

}  // namespace harness
