#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sprout {
class Application;
class Node;
}  // namespace sprout

namespace harness {

using AppFactory = std::function<std::unique_ptr<sprout::Application>()>;

// One name the game lets a script read or call, with what it means.
struct GameEntry {
    std::string name;
    std::string args;  // hooks: the arguments as a usage line ("DAY"); keys: empty
    std::string help;
};

// One stop of the tour: a label for the contact sheet and the script lines that set the stop up
// (touches, waits, expectations); the tour adds the screenshot after them.
struct TourStop {
    std::string name;   // short, for the file name: "bath-foam"
    std::string label;  // shown on the contact sheet: "Bath: the tub full of foam"
    std::string script;
};

// What the harness needs to know about the game it drives. The engine knows nothing of the
// game, so the game fills these in (once, at start, before a harness boots); every one is
// optional.
struct GameHooks {
    // Makes the application a harness boots when it is given none.
    AppFactory makeApplication;
    // The current screen number.
    std::function<int()> readScreen;
    // Frees the game's process-wide state so the next boot starts like a fresh process (a
    // restart on the same data folder). Called after the application is gone.
    std::function<void()> resetProcessState;
    // Goes straight to screen `number` (the script's `screen N`; the tour).
    std::function<void(int number)> showScreen;
    // Goes to screen `number` as the map does: through the loading curtain (`navigate N`).
    std::function<void(int number)> navigate;
    // The game's own state, read by `expect game KEY ...`: false when there is no such key.
    std::function<bool(const std::string& key, std::string& value)> readGameKey;
    std::function<std::vector<GameEntry>()> listGameKeys;
    // Entry points no screen offers (`hook NAME ARGS`): false, with `error`, when there is no
    // such hook or it refused the arguments.
    std::function<bool(const std::string& name, const std::vector<std::string>& args,
                       std::string& error)>
        runHook;
    std::function<std::vector<GameEntry>()> listHooks;
    // The tour as stops (see TourStop); when set it wins over tourScript and tourScreens. The
    // prelude runs first (settings such as standin, and the way to the first stop).
    std::string tourPrelude;
    std::vector<TourStop> tourStops;
    // The built-in tour: a script (the driver's language) visiting every screen, with a
    // `screenshot NAME.png` per stop. When empty and showScreen is set, the tour visits
    // tourScreens (number and a short name) in order; when both are empty, the engine demo.
    std::string tourScript;
    std::vector<std::pair<int, std::string>> tourScreens;
    // Seconds the tour waits on each screen before its screenshot (entrances, curtains).
    double tourSettleSeconds = 3.0;
};

// The process-wide hooks.
GameHooks& gameHooks();

}  // namespace harness
