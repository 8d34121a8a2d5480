#pragma once

#include <functional>
#include <memory>
#include <string>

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
    // The built-in tour: a script (the driver's language) visiting every screen, with a
    // `screenshot NAME.png` per stop. Empty: the tour of the engine demo.
    std::string tourScript;
};

// The process-wide hooks.
GameHooks& gameHooks();

}  // namespace harness
