/*
 * Turns the command line into one harness run: a script, a monkey run, a tour or a listing of the
 * game's keys and hooks. runHarnessMode first scans argv for a mode and hands control back
 * untouched when there is none. Otherwise it arranges the clean end on signals, parses the flags
 * into one HarnessOptions and passes that to the runner of the chosen mode. Bad usage returns
 * kUsage before anything boots, and an exception from a run becomes exit code 1.
 */
#include "tools/harness/Driver.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/harness/CleanEnd.h"
#include "tools/harness/Harness.h"
#include "tools/harness/Monkey.h"
#include "tools/harness/Script.h"
#include "tools/harness/ScriptNumbers.h"
#include "tools/harness/ScriptRunner.h"
#include "tools/harness/Tour.h"

namespace harness {

namespace {

// Kept apart from 1, the code for a run that threw, so a calling shell can tell a wrong command
// line from a failed run.
constexpr int kUsage = 2;

// Pixels per point of the monkey's drawing unless --draw-scale says otherwise. Mesa's software
// rasteriser spends nearly all of a drawn frame filling pixels (about 37 ms a frame at 2340x1080,
// 1.3 ms at an eighth of that in each direction), while the drawing code a monkey run is there
// to exercise (node visits, batching, clips, render targets) costs the same at any scale.
constexpr double kMonkeyDrawScale = 0.125;

// The upper bound is the largest 32-bit value, so the cast below loses nothing. `out` is left
// alone when the text is refused.
bool parseUnsigned(const char* s, unsigned& out) {
    long long v = 0;
    if (!scriptWholeNumber(s, 0, 0xffffffffLL, v)) return false;
    out = static_cast<unsigned>(v);
    return true;
}

bool parseNumber(const char* s, double& out) {
    return scriptNumber(s, out);
}

// Boots the game for a moment and prints what it exports to scripts: the keys and hooks of the
// launch, then, for each screen the game lists, what that screen adds while it runs.
int listGameKeys(const HarnessOptions& options, std::ostream& out) {
    Harness h(options);
    h.boot();
    h.advanceFrames(1);
    const GameHooks& hooks = gameHooks();
    // Asks the game afresh on every call, because the set of keys can change with the screen that
    // is running; the same holds for `calls`.
    auto keys = [&] {
        return hooks.listGameKeys ? hooks.listGameKeys() : std::vector<GameEntry>();
    };
    auto calls = [&] { return hooks.listHooks ? hooks.listHooks() : std::vector<GameEntry>(); };
    auto names = [](const std::vector<GameEntry>& entries) {
        std::set<std::string> out;
        for (const GameEntry& e : entries)
            out.insert(e.name);
        return out;
    };
    auto print = [&out](const GameEntry& e, bool hook) {
        out << "  " << e.name << (hook && !e.args.empty() ? " " + e.args : "") << "  " << e.help
            << "\n";
    };
    const std::vector<GameEntry> launchKeys = keys(), launchHooks = calls();
    out << "game keys (expect game KEY ...), at launch:\n";
    for (const GameEntry& e : launchKeys)
        print(e, false);
    out << "hooks (hook NAME ARGS), at launch:\n";
    for (const GameEntry& e : launchHooks)
        print(e, true);
    // Every screen is compared with the launch, not with the screen before it, so a name that two
    // screens add is printed under both.
    const std::set<std::string> known = names(launchKeys), knownHooks = names(launchHooks);
    // Without a way to change screen, the launch lists are all that can be shown.
    if (!hooks.showScreen) return 0;
    for (const auto& [number, name] : hooks.tourScreens) {
        hooks.showScreen(number);
        // Gives the screen a second of game time to set itself up before its names are read.
        h.advanceSeconds(1.0);
        std::vector<GameEntry> added, addedHooks;
        for (const GameEntry& e : keys())
            if (!known.count(e.name)) added.push_back(e);
        for (const GameEntry& e : calls())
            if (!knownHooks.count(e.name)) addedHooks.push_back(e);
        if (added.empty() && addedHooks.empty()) continue;
        out << "while screen " << number << " (" << name << ") runs:\n";
        for (const GameEntry& e : added)
            print(e, false);
        for (const GameEntry& e : addedHooks) {
            out << "  hook";
            print(e, true);
        }
    }
    return 0;
}

}  // namespace

std::optional<int> runHarnessMode(int argc, char** argv, AppFactory fallback) {
    std::string script, tour;
    bool hasScript = false, hasMonkey = false, hasTour = false, verbose = false;
    bool listKeys = false;
    unsigned monkeyEvents = 0;
    double hangSeconds = 5.0;
    bool drawScaleGiven = false;
    HarnessOptions options;
    options.makeApp = gameHooks().makeApplication ? gameHooks().makeApplication : fallback;

    // Moves the caller's index on to the value, so the loop does not read that value as a flag.
    // Null means the flag was the last argument.
    auto value = [&](int& i) -> const char* {
        if (i + 1 >= argc) return nullptr;
        return argv[++i];
    };
    auto bad = [](const std::string& message) {
        std::cerr << "nursery: " << message << "\n";
        return std::optional<int>(kUsage);
    };
    // First pass: is a harness mode asked for at all?
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--script") || !std::strcmp(argv[i], "--monkey") ||
            !std::strcmp(argv[i], "--tour") || !std::strcmp(argv[i], "--list-game-keys"))
            hasScript = true;
    // Leaves before any signal is blocked or any flag is judged, so a normal run keeps its usual
    // signal handling and its own flags bring no complaint here.
    if (!hasScript) return std::nullopt;
    // The first pass used hasScript to mean "some mode"; from here it means --script alone, which
    // the one-at-a-time check below relies on.
    hasScript = false;
    // Has to come before the harness boots, since booting can start threads and those must inherit
    // the blocked signals.
    endCleanlyOnSignals();

    // A flag that matches no branch is passed over in silence, because argv may also hold flags
    // meant for the caller.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = nullptr;
        if (!std::strcmp(a, "--script")) {
            if (!(v = value(i))) return bad("--script needs a file (or - for standard input)");
            script = v;
            hasScript = true;
        } else if (!std::strcmp(a, "--monkey")) {
            if (!(v = value(i)) || !parseUnsigned(v, monkeyEvents))
                return bad("--monkey needs a number of events");
            hasMonkey = true;
        } else if (!std::strcmp(a, "--tour")) {
            if (!(v = value(i))) return bad("--tour needs an output folder");
            tour = v;
            hasTour = true;
        } else if (!std::strcmp(a, "--list-game-keys")) {
            listKeys = true;
        } else if (!std::strcmp(a, "--seed")) {
            if (!(v = value(i)) || !parseUnsigned(v, options.seed))
                return bad("--seed needs a whole number");
        } else if (!std::strcmp(a, "--size")) {
            if (!(v = value(i)) || !parseWindowSize(v, options.windowSize))
                return bad("--size needs WxH (like 1024x768) or tablet, tablet-hd or phone");
        } else if (!std::strcmp(a, "--safe-left")) {
            double n = 0;
            if (!(v = value(i)) || !parseNumber(v, n) || n < 0)
                return bad("--safe-left needs a number of points");
            options.safeLeft = static_cast<float>(n);
        } else if (!std::strcmp(a, "--data")) {
            if (!(v = value(i))) return bad("--data needs a folder");
            options.dataDir = v;
        } else if (!std::strcmp(a, "--hang-seconds")) {
            if (!(v = value(i)) || !parseNumber(v, hangSeconds) || hangSeconds <= 0)
                return bad("--hang-seconds needs a positive number");
        } else if (!std::strcmp(a, "--standin")) {
            options.standin = true;
        } else if (!std::strcmp(a, "--draw")) {
            // Draw every frame, so a monkey run also exercises the drawing code.
            options.render = true;
        } else if (!std::strcmp(a, "--draw-scale")) {
            double n = 0;
            // Written as a negated range so that NaN, for which every comparison is false, is
            // refused as well.
            if (!(v = value(i)) || !parseNumber(v, n) || !(n > 0 && n <= 1))
                return bad("--draw-scale needs a number above 0 and at most 1");
            options.pixelScale = static_cast<float>(n);
            drawScaleGiven = true;
        } else if (!std::strcmp(a, "--verbose")) {
            verbose = true;
        } else if (!std::strcmp(a, "--echo-log")) {
            options.echoLog = true;
        }
    }
    // The bools add up as 0 or 1, so --script with --tour gives 2 and is refused, while the same
    // mode given twice still counts once and its last value wins.
    if (hasScript + hasMonkey + hasTour + listKeys > 1)
        return bad("--script, --monkey, --tour and --list-game-keys go one at a time");

    try {
        if (listKeys) return listGameKeys(options, std::cout);
        if (hasTour) return runTour(tour, options, std::cout, std::cerr);
        if (hasScript) {
            std::string text;
            std::string name = script;
            if (script == "-") {
                // Standard input is read to its end before the runner starts, so a script cannot
                // be fed to a running game line by line.
                text.assign(std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>());
                name = "stdin";
                ScriptRunner runner(options);
                runner.setVerbose(verbose);
                return runner.runText(text, name, std::cout, std::cerr);
            }
            ScriptRunner runner(options);
            runner.setVerbose(verbose);
            return runner.runFile(script, std::cout, std::cerr);
        }
        // The reduced scale is for the monkey alone: scripts and tours have returned by now and
        // keep the full scale for their screenshots unless --draw-scale was given. Without --draw
        // nothing is drawn and the scale is left as it is.
        if (options.render && !drawScaleGiven)
            options.pixelScale = static_cast<float>(kMonkeyDrawScale);
        // Lives inside the try block, so if boot or the run throws, the harness is shut down and
        // its temporary folder removed before the message below is printed.
        Harness h(options);
        h.boot();
        MonkeyOptions mo;
        mo.events = monkeyEvents;
        // One seed serves both the event stream and, through HarnessOptions, the srand call in
        // Harness::boot, so a run can be repeated from a single number.
        mo.seed = options.seed;
        mo.hangSeconds = hangSeconds;
        mo.verbose = verbose;
        Monkey(h, mo).run(std::cout);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "nursery: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace harness
