#pragma once

namespace desktop {

// What the game needs from the desktop program, taken out of argv before the other flags are
// read: --demo (run the engine demo instead of the game) and --assets DIR (the asset tree; else
// $NURSERY_ASSETS, else the tree the build generated).
struct GameSetup {
    bool demo = false;
};

// Removes the game's flags from argv (argc shrinks), points the file search at the asset tree
// and, unless --demo, installs the game: the application-init hook that creates the game's
// application and the harness's hooks (application, screen number, restart, going to a screen,
// the tour's list of screens).
GameSetup setUpGame(int& argc, char** argv);

}  // namespace desktop
