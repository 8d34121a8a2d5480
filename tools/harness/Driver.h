#pragma once

#include <optional>

#include "tools/harness/GameHooks.h"

namespace harness {

// The desktop program's harness modes:
//   --script FILE      run a script ("-": standard input)
//   --monkey N         send N pseudo-random events (--seed S, default 1)
//   --tour OUT_DIR     the built-in tour: a screenshot per stop and a contact sheet
//   --list-game-keys   boot the game for a frame and print its keys and hooks for scripts
// with --size WxH|tablet|tablet-hd|phone, --safe-left N, --seed S, --data DIR (default: a fresh
// temporary folder),
// --standin (an in-process stand-in server), --hang-seconds S (monkey, default 5), --verbose
// (each command or event as it runs) and --echo-log (the game's log lines on standard error).
// Other flags are left to the caller.
//
// Returns the exit code when argv asks for one of the modes; empty when it asks for none (the
// caller runs normally). The application is gameHooks().makeApplication when the game has set
// one, otherwise `fallback`.
std::optional<int> runHarnessMode(int argc, char** argv, AppFactory fallback);

}  // namespace harness
