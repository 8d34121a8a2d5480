#pragma once

#include <functional>
#include <string>
#include <vector>

// The one registry of the game's process state. Every process-wide singleton (managers, layers,
// module-level flags) registers, once, how it is forgotten; resetAll walks the registry, newest
// first, so that the next launch starts like a new process on the same data folder (the harness
// restarts the game this way). Nothing is reset by a list kept elsewhere.
//
// In a singleton's getInstance():
//   [[maybe_unused]] static const bool registered =
//       OrvoProcessState::add("OrvoData", &OrvoData::destroyInstance);
class OrvoProcessState {
  public:
    // Registers `reset` under `name`; a name that is already registered keeps its first entry.
    // Always true, so a function-local static can hold the result.
    static bool add(const std::string& name, std::function<void()> reset);
    // Runs every registered reset, the most recently registered first. The entries stay: each
    // singleton registers once per process, and is made again on its next use.
    static void resetAll();
    // The registered names, in registration order.
    static std::vector<std::string> names();
};
