/*
 * Keeps one mutex-guarded list of folders for the whole process and deletes them on request or
 * when SIGTERM or SIGINT arrives. The signals are blocked and collected with sigwait on a detached
 * thread, so the removal runs as ordinary code, free to lock and touch files, which a signal
 * handler may not do.
 */
#include "tools/harness/CleanEnd.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace harness {

namespace {

std::mutex& foldersMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::string>& folders() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void addTemporaryFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(foldersMutex());
    folders().push_back(path);
}

void dropTemporaryFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(foldersMutex());
    auto& list = folders();
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
}

void removeTemporaryFolders() {
    std::lock_guard<std::mutex> lock(foldersMutex());
    for (const std::string& path : folders()) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    folders().clear();
}

void endCleanlyOnSignals() {
    static bool started = false;
    if (started) return;
    started = true;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
    std::thread([set] {
        int sig = 0;
        while (sigwait(&set, &sig) != 0) {
        }
        std::fprintf(stderr, "nursery: ending on %s; temporary data removed\n",
                     sig == SIGTERM ? "SIGTERM" : "SIGINT");
        removeTemporaryFolders();
        std::fflush(nullptr);
        // _exit skips static destructors, which other threads could still be relying on, hence the
        // flush by hand before it. SIGINT (2) gives 130.
        _exit(128 + sig);
    }).detach();
}

}  // namespace harness
