// Harness runs of the real program end cleanly when told to (SIGTERM, SIGINT) or when the
// monkey reports a hang: the exit status says why and no temporary data folder is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CleanEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp_ = fs::temp_directory_path() /
               ("clean-end-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
    }
    void TearDown() override { fs::remove_all(tmp_); }

    // Starts the program with TMPDIR pointing at the test's own folder.
    pid_t start(std::vector<std::string> args) {
        std::string exe = std::string(NURSERY_BINARY_DIR) + "/desktop/nursery";
        std::string assets = std::string(NURSERY_BINARY_DIR) + "/assets";
        args.insert(args.begin(), {exe, "--assets", assets});
        pid_t pid = fork();
        if (pid == 0) {
            setenv("TMPDIR", tmp_.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        return pid;
    }
    size_t dataFolders() const {
        size_t n = 0;
        for (auto& e : fs::directory_iterator(tmp_))
            n += e.path().filename().string().rfind("nursery-harness-", 0) == 0 ? 1 : 0;
        return n;
    }
    // Waits (up to a generous bound) for the program to end; its wait status, or -1.
    static int waitFor(pid_t pid, double seconds) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < limit) {
            if (waitpid(pid, &status, WNOHANG) == pid) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }

    fs::path tmp_;
};

TEST_F(CleanEnd, SigtermAndSigintEndAMonkeyRunAndRemoveItsDataFolder) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        pid_t pid = start({"--headless", "--monkey", "100000000", "--seed", "3"});
        ASSERT_GT(pid, 0);
        // Wait for the run's data folder: the game is up and playing.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (dataFolders() == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(dataFolders(), 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, sig);
        int status = waitFor(pid, 30);
        ASSERT_NE(status, -1) << "the run did not end";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        EXPECT_EQ(dataFolders(), 0u) << "the temporary data folder is left behind";
    }
}

TEST_F(CleanEnd, AHangReportRemovesTheDataFolder) {
    // Any frame is longer than a microsecond: the first one is reported as a hang.
    pid_t pid = start({"--headless", "--monkey", "1000", "--seed", "3", "--hang-seconds", "1e-6"});
    ASSERT_GT(pid, 0);
    int status = waitFor(pid, 60);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the monkey's hang exit";
    EXPECT_EQ(dataFolders(), 0u);
}

}  // namespace
