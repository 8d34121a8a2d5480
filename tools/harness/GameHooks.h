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
