/*
 * Checks a persistent key-value store against a real file in a scratch folder made for each test:
 * defaults, conversions between types, grouped writes, damaged files and sudden process death.
 * Many tests close one store and open another on the same path, so they judge what reached the
 * disk and not what the first object remembered. The fixture also collects log lines and lists
 * files the store has set aside, which is how the damage tests see a recovery. The last test forks
 * a writing child, kills it repeatedly and compares the reopened store with the commits the child
 * reported.
 */
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace fs = std::filesystem;
using sprout::KeyValueStore;

namespace {

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the folders of parallel runs and of different
        // tests apart.
        dir_ = fs::temp_directory_path() /
               ("kvstore-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring old values into the
        // test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "store.sqlite").string();
        // The sink captures this fixture, so TearDown must remove it before the object is
        // destroyed.
        sprout::setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    }
    void TearDown() override {
        sprout::setLogSink(nullptr);
        fs::remove_all(dir_);
    }
    // Lists the damaged files that the store renamed, known by ".corrupt-" in the file name. The
    // folder part of the path is not searched.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
        }
        return out;
    }
    bool logged(const std::string& word) const {
        for (auto& l : logs_)
            if (l.find(word) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    std::string path_;
    std::vector<std::string> logs_;
};

TEST_F(KeyValueStoreTest, AbsentKeysAnswerTheirDefaults) {
    KeyValueStore store(path_);
    // Asking with both defaults shows that the answer comes from the argument and not from a fixed
    // value.
    EXPECT_TRUE(store.getBoolForKey("sound_flag", true));
    EXPECT_FALSE(store.getBoolForKey("sound_flag", false));
    EXPECT_EQ(store.getIntegerForKey("language", 7), 7);
    EXPECT_EQ(store.getStringForKey("name", "none"), "none");
    EXPECT_FALSE(store.hasKey("language"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        // The inner scope closes the first store, so the second one reads from the file.
        KeyValueStore store(path_);
        store.setBoolForKey("yinsi", true);
        store.setIntegerForKey("n", -123456);
        // The explicit length carries the text past the embedded zero, where a plain C string
        // would end after "a". The 24 bytes include the literal's own closing zero.
        store.setStringForKey("s", std::string("a\0b'\"; DROP TABLE kv;--", 24));
        store.setIntegerForKey("n", 42);  // overwrite
    }
    KeyValueStore store(path_);
    EXPECT_TRUE(store.getBoolForKey("yinsi", false));
    EXPECT_EQ(store.getIntegerForKey("n", 0), 42);
    EXPECT_EQ(store.getStringForKey("s"), std::string("a\0b'\"; DROP TABLE kv;--", 24));
    store.removeKey("n");
    EXPECT_EQ(store.getIntegerForKey("n", 5), 5);
}

TEST_F(KeyValueStoreTest, KeysAreDataNotSql) {
    KeyValueStore store(path_);
    // Quotes, a statement, a parameter marker, an empty key and non-ASCII bytes must all act as
    // ordinary, distinct keys.
    const std::vector<std::string> keys = {"'",         "a'; DELETE FROM kv; --",  "?1", "",
                                           "trophy3_x", "\xe4\xb8\xad\xe6\x96\x87"};
    // All keys are written before any is read, so two keys that collided would show the later
    // number for both, and a statement that ran would lose earlier entries.
    for (size_t i = 0; i < keys.size(); ++i)
        store.setIntegerForKey(keys[i], int(i) + 1);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.getIntegerForKey(keys[i]), int(i) + 1);
}

TEST_F(KeyValueStoreTest, ValuesReadAcrossTypes) {
    KeyValueStore store(path_);
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", 3);
    store.setStringForKey("s", "17");
    // Stored values convert on reading: true gives 1, 3 gives true, the text "17" gives 17 and the
    // number 3 gives "3".
    EXPECT_EQ(store.getIntegerForKey("b"), 1);
    EXPECT_TRUE(store.getBoolForKey("i"));
    EXPECT_EQ(store.getIntegerForKey("s"), 17);
    EXPECT_EQ(store.getStringForKey("i"), "3");
}

TEST_F(KeyValueStoreTest, RolledBackGroupLeavesOldValues) {
    KeyValueStore store(path_);
    store.setIntegerForKey("a", 1);
    store.beginGroup();
    store.setIntegerForKey("a", 2);
    store.setIntegerForKey("b", 2);
    store.rollbackGroup();
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    // The key b was first written inside the group, so rolling back must remove it entirely and
    // not leave a default value.
    EXPECT_FALSE(store.hasKey("b"));
}

TEST_F(KeyValueStoreTest, NestedGroupsCommitOnceAtTheOutermost) {
    {
        KeyValueStore store(path_);
        // Declared after the store, the group is destroyed before it, while the store still
        // exists.
        KeyValueStore::Group outer(store);
        {
            // The inner group ends without a commit() call. That neither closes the outer group
            // nor drops the write to a, which becomes permanent with the outer commit.
            KeyValueStore::Group inner(store);
            store.setIntegerForKey("a", 1);
        }
        EXPECT_TRUE(store.inGroup());
        store.setIntegerForKey("b", 2);
        EXPECT_TRUE(outer.commit());
        EXPECT_FALSE(store.inGroup());
    }
    KeyValueStore store(path_);
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_EQ(store.getIntegerForKey("b"), 2);
}

// A file that is not a database, a database whose pages are overwritten, and a file of zero
// bytes (a valid empty store). Unreadable ones are moved aside and the store starts from defaults.
TEST_F(KeyValueStoreTest, DamagedFilesAreMovedAside) {
    // The damage flag says whether the store should move the file aside, and spoil prepares the
    // file at the given path.
    struct Case {
        const char* name;
        bool damage;
        std::function<void(const std::string&)> spoil;
    };
    const std::vector<Case> cases = {
        {"garbage", true,
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string(5000, '\x5a');
         }},
        {"header-kept-pages-garbled", true,
         [](const std::string& p) {
             {
                 // 400 values of 100 bytes take at least 40,000 bytes, so the 8000 bytes
                 // overwritten next fall inside the file. The scope closes the store before the
                 // raw write.
                 KeyValueStore s(p);
                 for (int i = 0; i < 400; ++i)
                     s.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
             }
             // Opening for both reading and writing keeps the existing contents, where plain
             // output would truncate them.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // An SQLite file begins with a 100-byte header. Writing from there leaves it intact,
             // so the file still looks like a database while bytes 100 to 8099 are garbage.
             f.seekp(100);
             f << std::string(8000, '\xff');
         }},
        {"truncated-header", true,
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << "SQLite format 3"; }},
        {"empty", false, [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries are collected first so that the folder is not changed while it is being
        // iterated. Files moved aside by the previous case go too, which keeps the count below at
        // one or zero.
        std::vector<fs::directory_entry> old(fs::directory_iterator(dir_), {});
        for (auto& e : old)
            fs::remove(e.path());
        logs_.clear();
        c.spoil(path_);
        {
            KeyValueStore store(path_);
            ASSERT_TRUE(store.isOpen());
            // The garbled database held key1, so getting the default shows that the store started
            // afresh.
            EXPECT_EQ(store.getIntegerForKey("key1", -1), -1);
            EXPECT_TRUE(store.getBoolForKey("sound_flag", true));
            store.setIntegerForKey("after", 9);
        }
        EXPECT_EQ(asideFiles().size(), c.damage ? 1u : 0u);
        EXPECT_EQ(logged("moved aside"), c.damage);
        // Reopening proves that the replacement file is itself a valid store that keeps new
        // values.
        KeyValueStore again(path_);
        EXPECT_EQ(again.getIntegerForKey("after"), 9);
    }
}

TEST_F(KeyValueStoreTest, UncreatableFileGivesDefaultsWithoutCrashing) {
    fs::create_directories(dir_ / "blocker");
    // x is an ordinary file, so no path below it can exist or be created.
    std::ofstream((dir_ / "blocker" / "x").string()) << "x";
    // A directory where the file should be cannot be moved aside as a file nor opened.
    KeyValueStore store((dir_ / "blocker" / "x" / "store.sqlite").string());
    EXPECT_FALSE(store.isOpen());
    // A store that is not open ignores writes and answers defaults. Only the commit reports the
    // failure, by returning false.
    store.setIntegerForKey("a", 1);
    EXPECT_EQ(store.getIntegerForKey("a", 5), 5);
    store.beginGroup();
    store.setIntegerForKey("a", 1);
    EXPECT_FALSE(store.commitGroup());
}

// A child writes groups of 15 keys in a loop, each key of group n holding n, and reports every
// committed n through a pipe; it is killed with SIGKILL at a random moment. The reopened store
// must show one n throughout the group (wholly old or wholly new), never older than the last
// commit the child saw return.
TEST_F(KeyValueStoreTest, CommittedGroupsSurviveKill9) {
    constexpr int kRounds = 200;
    constexpr int kKeys = 15;
    // The fixed seed repeats the same delays in each run, though the exact point of each kill
    // still depends on scheduling.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    // All rounds share one file, so the number carries over and each child continues from the last
    // group stored.
    int lastSeen = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no store open at this point, since its own lives only to the end of each
        // round. An SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            KeyValueStore store(path_);
            int n = store.getIntegerForKey("k0", 0);
            for (;;) {
                ++n;
                store.beginGroup();
                // The keys alternate between an integer, a short text and a text whose length
                // changes with n, so records change size between groups. For n = 103 the third
                // kind is three x followed by "103".
                for (int k = 0; k < kKeys; ++k) {
                    if (k % 3 == 0) {
                        store.setIntegerForKey("k" + std::to_string(k), n);
                    } else if (k % 3 == 1) {
                        store.setStringForKey("k" + std::to_string(k), std::to_string(n));
                    } else {
                        store.setStringForKey("k" + std::to_string(k),
                                              std::string(size_t(n % 50), 'x') + std::to_string(n));
                    }
                }
                // _exit leaves without running the test framework's cleanup, which belongs to the
                // parent.
                if (!store.commitGroup()) _exit(3);
                // The number is sent only after the commit has returned, so whatever the parent
                // reads is a lower bound for what must be on disk.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        // The parent must drop its copy of the write end. Otherwise the draining loop below would
        // never see the end of the pipe and would block.
        close(fds[1]);
        int committed = lastSeen;
        int v;
        // Three rounds in four kill only after the child's first commit, so the kills land
        // mid-run however slowly a loaded machine starts the child; the fourth may kill it at
        // any moment, also before anything was written.
        if (round % 4 != 0 && read(fds[0], &v, sizeof v) == sizeof v) committed = v;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone, and its file locks with it, before the store is
        // reopened.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        // Data already in the pipe outlives its writer, so this reads every remaining report and
        // keeps the last.
        while (read(fds[0], &v, sizeof v) == sizeof v)
            committed = v;
        close(fds[0]);

        KeyValueStore store(path_);
        int n = store.getIntegerForKey("k0", 0);
        // n may be greater than committed, because the kill can land after a commit and before its
        // report.
        ASSERT_GE(n, committed) << "round " << round << ": a committed group was lost";
        // If nothing was ever committed, n is 0 and the defaults "0" and 0 match it. The third
        // kind has no matching default, so it is checked only for n above 0.
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "k" + std::to_string(k);
            if (k % 3 == 0) {
                ASSERT_EQ(store.getIntegerForKey(key, 0), n) << "round " << round << " " << key;
            } else if (k % 3 == 1) {
                ASSERT_EQ(store.getStringForKey(key, "0"), std::to_string(n))
                    << "round " << round << " " << key;
            } else if (n > 0) {
                ASSERT_EQ(store.getStringForKey(key),
                          std::string(size_t(n % 50), 'x') + std::to_string(n))
                    << "round " << round << " " << key;
            }
        }
        if (n > lastSeen) ++roundsWithProgress;
        lastSeen = n;
    }
    // An interrupted write must be recovered in place and not be treated as a damaged file.
    EXPECT_TRUE(asideFiles().empty());
    // The kills must land at varied moments, many of them after some commits.
    EXPECT_GT(roundsWithProgress, kRounds / 4);
}

}  // namespace
