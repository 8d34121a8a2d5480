#pragma once

#include <string>

namespace harness {

// Temporary folders that must go however a harness run ends. Their owners remove them at a
// normal end; SIGTERM and SIGINT (also while a frame hangs or the rasteriser is stuck) and the
// monkey's hang report remove them too before the process ends.
void addTemporaryFolder(const std::string& path);
void dropTemporaryFolder(const std::string& path);
// Removes every registered folder (the hang report calls it before it exits).
void removeTemporaryFolders();

// From now on SIGTERM and SIGINT end the process cleanly: a watcher thread takes them, removes
// the temporary folders, says so on standard error and exits with 128 + the signal. Call it
// before other threads start (they inherit the blocked signals); later calls do nothing.
void endCleanlyOnSignals();

}  // namespace harness
