/*
 * Turns what the game registered in gameHooks() into one script text, plays that text through a
 * ScriptRunner, and puts the resulting pictures on a contact sheet. The sources are tried in a
 * fixed order: stops or a prelude first, then a whole script, then numbered screens, and last the
 * engine demo. The runner stays alive until the sheet is written, because it holds the list of
 * picture files and their labels. The sheet is made only after a run that passed.
 */
#include "tools/harness/Tour.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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

// A word of the script language holding `text` whatever it contains.
std::string quoted(const std::string& text) {
    // The word must stay on one script line, so a newline becomes a space, while quotes and
    // backslashes get a backslash: say "hi" comes out as "say \"hi\"".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

// Leading blanks are dropped so that the caller's prefix test also sees indented commands. A final
// newline adds no empty entry: "a\n  b\n" gives "a" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string line =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        size_t a = line.find_first_not_of(" \t");
        out.push_back(a == std::string::npos ? "" : line.substr(a));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace

std::string builtInTourScript() {
    const GameHooks& hooks = gameHooks();
    if (!hooks.tourStops.empty() || !hooks.tourPrelude.empty()) {
        // The prelude (with its own labelled screenshots), then each stop and its picture.
        std::string script = hooks.tourPrelude;
        // Without this newline the first echo would be glued to the prelude's last command.
        if (!script.empty() && script.back() != '\n') script += "\n";
        int stop = 0;
        // Numbering carries on from the prelude's own pictures: after a prelude with two
        // screenshot lines the first stop is written as 03-name.png.
        for (const std::string& line : splitLines(script))
            if (line.rfind("screenshot ", 0) == 0) ++stop;
        for (const TourStop& s : hooks.tourStops) {
            script += "echo tour: " + (s.label.empty() ? s.name : s.label) + "\n";
            script += s.script;
            if (!s.script.empty() && s.script.back() != '\n') script += "\n";
            script +=
                sprout::stringFormat("screenshot \"%02d-%s.png\" label ", ++stop, s.name.c_str()) +
                quoted(s.label.empty() ? s.name : s.label) + "\n";
        }
        return script;
    }
    if (!hooks.tourScript.empty()) return hooks.tourScript;
    // Numbered screens are toured only when the game also gave showScreen; with either one
    // lacking, the demo is used.
    if (!hooks.showScreen || hooks.tourScreens.empty()) return kDemoTour;
    std::string script = "# Tour of every screen.\n";
    int stop = 0;
    for (const auto& [number, name] : hooks.tourScreens) {
        ++stop;
        // A second entry with number 7 and name menu gives 02-screen-7-menu.png, labelled "Screen
        // 7: menu".
        std::string file = sprout::stringFormat("%02d-screen-%d", stop, number);
        if (!name.empty()) file += "-" + name;
        script += "screen " + std::to_string(number) + "\n";
        script += sprout::stringFormat("wait %g\n", hooks.tourSettleSeconds);
        script += "screenshot \"" + file + ".png\" label " +
                  quoted("Screen " + std::to_string(number) + (name.empty() ? "" : ": " + name)) +
                  "\n";
    }
    return script;
}

int runTour(const std::string& outDir, HarnessOptions options, std::ostream& out,
            std::ostream& err) {
    // With an error_code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        err << "tour: cannot create " << outDir << ": " << ec.message() << "\n";
        return ScriptRunner::kScriptError;
    }
    // The options came by value, so turning rendering on here leaves the caller's copy as it was.
    options.render = true;
    ScriptRunner runner(options);
    runner.setOutputDir(outDir);
    int rc = runner.runText(builtInTourScript(), "tour", out, err);
    // Pictures taken before a failure stay on disk, but no sheet is made from them.
    if (rc != ScriptRunner::kPassed) return rc;

    std::string sheet = (fs::path(outDir) / "contact-sheet.png").string();
    std::string error;
    if (!writeContactSheet(runner.screenshots(), sheet, error, 400, 4, runner.screenshotLabels())) {
        err << "tour: " << error << "\n";
        return ScriptRunner::kFailed;
    }
    out << "tour: " << runner.screenshots().size() << " stops in " << outDir << ", contact sheet "
        << sheet << "\n";
    return ScriptRunner::kPassed;
}

}  // namespace harness
