/*
 * Runs a persistent key-value store built on SQLite against real files and checks what it keeps
 * when things go wrong: damage, locks, full or read-only disks, and a process killed in mid-write.
 * Tests work in a temporary folder made by the fixture, open a store on a path there, and close it
 * by leaving a scope. Many then open a second store on the same path, which separates what reached
 * the disk from what only memory held. Log lines are gathered during a test, so the store's
 * reports can be checked beside its values. The last tests first move the process into its own
 * mount namespace.
 */
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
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
        // The process id keeps two runs of the binary apart, and the test name keeps tests within
        // one run apart.
        dir_ = fs::temp_directory_path() /
               ("kvstore-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run with the same process id may have left its folder behind; a path that
        // does not exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "store.sqlite").string();
        // The sink holds a pointer to this fixture, so it must be taken out again before the
        // fixture is destroyed. Each line is copied into a string because the view is only lent
        // for the call.
        sprout::setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    }
    void TearDown() override {
        sprout::setLogSink(nullptr);
        fs::remove_all(dir_);
    }
    // The moved-aside store files (without their log and index).
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.find(".corrupt-") == std::string::npos) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
            out.push_back(name);
        }
        return out;
    }
    bool logged(const std::string& word) const {
        // Searches everything gathered so far. A test that runs several cases has to clear logs_
        // between them, or a line from an earlier case would answer for a later one.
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
    // The same absent key is asked with both defaults, so a store that answered with a fixed value
    // would fail one of the two.
    EXPECT_TRUE(store.getBoolForKey("sound_flag", true));
    EXPECT_FALSE(store.getBoolForKey("sound_flag", false));
    EXPECT_EQ(store.getIntegerForKey("language", 7), 7);
    EXPECT_EQ(store.getStringForKey("name", "none"), "none");
    // Reading with a default must not write that default into the store.
    EXPECT_FALSE(store.hasKey("language"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        KeyValueStore store(path_);
        store.setBoolForKey("yinsi", true);
        store.setIntegerForKey("n", -123456);
        // The length 24 counts 23 characters plus the literal's own closing zero, so the value
        // holds one zero byte in second place and another at its end. Handled as a C string it
        // would come back as just "a".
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
    const std::vector<std::string> keys = {"'",         "a'; DELETE FROM kv; --",  "?1", "",
                                           "trophy3_x", "\xe4\xb8\xad\xe6\x96\x87"};
    // All keys are written before the first is read, and each gets its own number. A key that ran
    // as SQL, or two keys that shared a row, would therefore show up as a wrong value.
    for (size_t i = 0; i < keys.size(); ++i)
        store.setIntegerForKey(keys[i], int(i) + 1);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.getIntegerForKey(keys[i]), int(i) + 1);
}

TEST_F(KeyValueStoreTest, ValuesReadAcrossTypes) {
    KeyValueStore store(path_);
    // Each value is read back as another type than it was stored as: true as 1, 3 as true, "17" as
    // 17, and 3 as "3".
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", 3);
    store.setStringForKey("s", "17");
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
    // The key that existed before the group returns to its earlier value 1, while the one first
    // written inside it is gone altogether, not left with an empty value.
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_FALSE(store.hasKey("b"));
}

TEST_F(KeyValueStoreTest, NestedGroupsCommitOnceAtTheOutermost) {
    {
        KeyValueStore store(path_);
        KeyValueStore::Group outer(store);
        {
            // The inner group is never committed by name. Its destructor ends only its own level:
            // the store is still in a group afterwards, and the value of "a" goes to disk with the
            // outer commit.
            KeyValueStore::Group inner(store);
            store.setIntegerForKey("a", 1);
        }
        EXPECT_TRUE(store.inGroup());
        store.setIntegerForKey("b", 2);
        // Ends the group while the object is still in scope, so the destructor of outer later runs
        // on a group that is already committed.
        EXPECT_TRUE(outer.commit());
        EXPECT_FALSE(store.inGroup());
    }
    KeyValueStore store(path_);
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    EXPECT_EQ(store.getIntegerForKey("b"), 2);
}

// A file that is not a database, a database whose pages are overwritten, and a file of zero
// bytes (a valid empty store). Damaged ones are moved aside; what can still be read is kept.
TEST_F(KeyValueStoreTest, DamagedFilesAreMovedAside) {
    // In each case spoil() makes the file at the given path, and damage says whether opening it
    // must move it aside and log that.
    struct Case {
        const char* name;
        bool damage;
        std::function<void(const std::string&)> spoil;
    };
    // The truncated header is the 15 characters of SQLite's opening text, without the zero byte
    // that completes it and without the rest of the 100-byte header.
    const std::vector<Case> cases = {
        {"garbage", true,
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string(5000, '\x5a');
         }},
        {"header-kept-pages-garbled", true,
         [](const std::string& p) {
             {
                 // The inner scope closes the store before its bytes are overwritten, so no
                 // connection has the file open at that point.
                 KeyValueStore s(p);
                 for (int i = 0; i < 400; ++i)
                     s.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // The first 100 bytes are SQLite's file header and stay intact. The 8000 bytes
             // written from there end at offset 8100, which covers the rest of the first page,
             // where the schema table starts.
             f.seekp(100);
             f << std::string(8000, '\xff');
         }},
        {"truncated-header", true,
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << "SQLite format 3"; }},
        {"empty", false, [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries are collected first, because it is unspecified whether a running
        // directory_iterator notices files that are removed meanwhile.
        std::vector<fs::directory_entry> old(fs::directory_iterator(dir_), {});
        for (auto& e : old)
            fs::remove(e.path());
        // The "empty" case comes after three damaged ones and expects no "moved aside" line, so
        // their lines must not linger.
        logs_.clear();
        c.spoil(path_);
        {
            KeyValueStore store(path_);
            ASSERT_TRUE(store.isOpen());
            // What is read back is what was written (salvaged) or nothing.
            for (int i = 0; i < 400; ++i) {
                std::string k = "key" + std::to_string(i);
                if (store.hasKey(k)) {
                    EXPECT_EQ(store.getStringForKey(k), std::string(100, 'v'));
                }
            }
            EXPECT_TRUE(store.getBoolForKey("sound_flag", true));
            store.setIntegerForKey("after", 9);
        }
        EXPECT_EQ(asideFiles().size(), c.damage ? 1u : 0u);
        EXPECT_EQ(logged("moved aside"), c.damage);
        // A second open shows that the file put in place of the damaged one is a working store
        // that kept the value 9.
        KeyValueStore again(path_);
        EXPECT_EQ(again.getIntegerForKey("after"), 9);
    }
}

TEST_F(KeyValueStoreTest, UncreatableFileKeepsValuesForTheRun) {
    // The failure comes from the shape of the path and not from permissions, so the test also
    // works when run as root.
    fs::create_directories(dir_ / "blocker");
    std::ofstream((dir_ / "blocker" / "x").string()) << "x";
    // A file where the folder should be: nothing can be created there.
    KeyValueStore store((dir_ / "blocker" / "x" / "store.sqlite").string());
    EXPECT_FALSE(store.isOpen());
    store.setIntegerForKey("a", 1);
    EXPECT_EQ(store.getIntegerForKey("a", 5), 1) << "memory keeps the value for the run";
    store.beginGroup();
    store.setIntegerForKey("b", 2);
    EXPECT_FALSE(store.commitGroup()) << "the group is not on disk";
    // Counts "a", written outside the group, and "b", written inside it: the failed commit reports
    // false but drops nothing.
    EXPECT_EQ(store.unsavedCount(), 2u);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "blocker" / "x")) << "nothing is moved or deleted";
}

// A child writes groups of 15 keys in a loop, each key of group n holding n, and reports every
// committed n through a pipe; it is killed with SIGKILL at a random moment. The reopened store
// must show one n throughout the group (wholly old or wholly new), never older than the last
// commit the child saw return.
TEST_F(KeyValueStoreTest, CommittedGroupsSurviveKill9) {
    constexpr int kRounds = 200;
    constexpr int kKeys = 15;
    // The fixed seed repeats the same series of delays, though where a kill lands in the child's
    // work still depends on scheduling.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    // The number found on disk after the previous round. The next child counts on from it, so it
    // is also the lowest number the next reopening may show.
    int lastSeen = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No store is open in the parent at this point, since the one opened further down closes
        // at the end of each round. An SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            KeyValueStore store(path_);
            int n = store.getIntegerForKey("k0", 0);
            for (;;) {
                ++n;
                store.beginGroup();
                for (int k = 0; k < kKeys; ++k) {
                    // Five keys of each kind: the integer n, its text, and its text after n % 50
                    // letters, so row sizes change from group to group. For n = 53 the third kind
                    // holds "xxx53".
                    if (k % 3 == 0) {
                        store.setIntegerForKey("k" + std::to_string(k), n);
                    } else if (k % 3 == 1) {
                        store.setStringForKey("k" + std::to_string(k), std::to_string(n));
                    } else {
                        store.setStringForKey("k" + std::to_string(k),
                                              std::string(size_t(n % 50), 'x') + std::to_string(n));
                    }
                }
                // The number goes into the pipe only after the commit has returned true, which
                // makes it a promise the parent can hold the store to. _exit() leaves without
                // running the test framework's code a second time in the child.
                if (!store.commitGroup()) _exit(3);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        // With this copy open, the pipe would never reach its end after the child's death, and the
        // draining loop below would block for good.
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
        // The child must be gone before the store is reopened, because the kernel drops a
        // process's file locks when it ends.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        // Numbers sent before the kill are still in the pipe, and the last is the highest. A write
        // this small is atomic on a pipe, so no half number can turn up.
        while (read(fds[0], &v, sizeof v) == sizeof v)
            committed = v;
        close(fds[0]);

        KeyValueStore store(path_);
        int n = store.getIntegerForKey("k0", 0);
        // Greater is allowed: the child may die between the commit and its report, leaving 42 on
        // disk when 41 was the last number heard.
        ASSERT_GE(n, committed) << "round " << round << ": a committed group was lost";
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "k" + std::to_string(k);
            if (k % 3 == 0) {
                ASSERT_EQ(store.getIntegerForKey(key, 0), n) << "round " << round << " " << key;
            } else if (k % 3 == 1) {
                // The default "0" lets a store with nothing committed yet pass with n = 0. The
                // third kind is checked only for n > 0, as its keys do not exist before then.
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
    // Being killed in mid-write must never look like damage to the next open.
    EXPECT_TRUE(asideFiles().empty());
    // The kills must land at varied moments, many of them after some commits.
    EXPECT_GT(roundsWithProgress, kRounds / 4);
}

// Stores with values a = 1, b = "two" and flag = true, written and closed.
void writeThree(const std::string& path) {
    // The store ends with this function, so callers can fork or remount the folder right after it.
    KeyValueStore s(path);
    s.setIntegerForKey("a", 1);
    s.setStringForKey("b", "two");
    s.setBoolForKey("flag", true);
}

void expectThree(KeyValueStore& s) {
    // The defaults -1 and false differ from the stored values, so a lost key cannot pass by way of
    // its default.
    EXPECT_EQ(s.getIntegerForKey("a", -1), 1);
    EXPECT_EQ(s.getStringForKey("b"), "two");
    EXPECT_TRUE(s.getBoolForKey("flag", false));
}

// A page in the middle of a store of 600 keys is overwritten: the file is moved aside and every
// key off the damaged page is carried into the new store, with its value.
TEST_F(KeyValueStoreTest, ADamagedStoreIsSalvagedIntoTheNewOne) {
    {
        KeyValueStore s(path_);
        // Declared after the store and so destroyed before it; its destructor commits the 600
        // writes as one group.
        KeyValueStore::Group g(s);
        for (int i = 0; i < 600; ++i)
            s.setStringForKey("key" + std::to_string(1000 + i), std::string(60, 'a' + i % 26));
    }
    auto pages = fs::file_size(path_) / 4096;
    ASSERT_GT(pages, 8u);
    {
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        // Starts 8 bytes into the middle page and ends at its byte 4008, so only one 4096-byte
        // page is hit. With 20 pages the offset is 10 * 4096 + 8 = 40968. More than 8 pages are
        // required above, which keeps the middle well away from the first page with the schema.
        f.seekp(std::streamoff(pages / 2 * 4096 + 8));
        f << std::string(4000, '\x07');
    }
    size_t salvaged = 0;
    {
        KeyValueStore store(path_);
        EXPECT_TRUE(store.isOpen());
        EXPECT_EQ(asideFiles().size(), 1u);
        EXPECT_TRUE(logged("salvaged"));
        for (int i = 0; i < 600; ++i) {
            std::string k = "key" + std::to_string(1000 + i);
            if (!store.hasKey(k)) continue;
            ++salvaged;
            EXPECT_EQ(store.getStringForKey(k), std::string(60, 'a' + i % 26)) << k;
        }
    }
    // Key and value take 67 bytes, so a page holds at most 61 rows, and losing one page of them
    // leaves at least 539.
    EXPECT_GT(salvaged, 500u) << "only the rows of the damaged page may be lost";
    EXPECT_LT(salvaged, 600u) << "the damage must have hit rows";
    KeyValueStore again(path_);
    size_t kept = 0;
    for (int i = 0; i < 600; ++i)
        kept += again.hasKey("key" + std::to_string(1000 + i)) ? 1 : 0;
    EXPECT_EQ(kept, salvaged) << "the salvaged values are in the new file";
    EXPECT_EQ(asideFiles().size(), 1u);
}

// A second process holds the store's exclusive lock. Held briefly, the open waits for it; held
// on, the store goes on without it, loses nothing, and writes its changes once it is free.
TEST_F(KeyValueStoreTest, AStoreLockedByAnotherProcessIsWaitedForNotDiscarded) {
    writeThree(path_);
    for (bool holdOn : {false, true}) {
        SCOPED_TRACE(holdOn ? "lock held on" : "lock released during the wait");
        logs_.clear();
        // The child reports through ready that it holds the lock. It lets go when the parent
        // closes release, which also happens if the parent dies, so it cannot linger.
        int ready[2], release[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(release), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            // The child must close its own copy of the writing end, or its read below would never
            // see the pipe end.
            close(release[1]);
            sqlite3* db = nullptr;
            if (sqlite3_open(path_.c_str(), &db) != SQLITE_OK) _exit(2);
            // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
            // locking mode shuts them out too. The inserted row is rolled back later and must
            // never be seen.
            if (sqlite3_exec(db,
                             "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "INSERT INTO kv VALUES ('lockholder', 2, 1)",
                             nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(3);
            char c = 1;
            if (write(ready[1], &c, 1) != 1) _exit(4);
            if (read(release[0], &c, 1) < 0) _exit(5);  // returns when the parent closes it
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        // If the child fails before it has the lock, the read below now returns 0 and the test
        // fails instead of hanging.
        close(ready[1]);
        close(release[0]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        // Returns only after the child has rolled back and exited, so the lock is gone by then.
        auto releaseLock = [&] {
            if (release[1] >= 0) close(release[1]);
            release[1] = -1;
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        };
        KeyValueStore::Options options;
        options.writeWaitMs = 5;
        // Without a pause between attempts, the first write after the release can already reach
        // the file.
        options.retrySeconds = 0;
        if (!holdOn) {
            options.openWaitMs = 20000;
            // The constructor below blocks this thread while it waits, so another one has to free
            // the lock. The 20 seconds allowed are far more than the 150 ms it is held, even on a
            // slow machine.
            std::thread releaser([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                releaseLock();
            });
            KeyValueStore store(path_, options);
            releaser.join();
            EXPECT_TRUE(store.isOpen());
            expectThree(store);
            EXPECT_FALSE(logged("locked"));
        } else {
            options.openWaitMs = 50;
            {
                KeyValueStore store(path_, options);
                EXPECT_TRUE(logged("locked by another process"));
                store.setIntegerForKey("a", 10);
                store.setIntegerForKey("c", 3);
                EXPECT_EQ(store.getIntegerForKey("a"), 10);
                EXPECT_EQ(store.unsavedCount(), 2u);
                releaseLock();
                store.setIntegerForKey("d", 4);  // the next write opens the store and writes all
                EXPECT_EQ(store.unsavedCount(), 0u);
                EXPECT_EQ(store.getStringForKey("b"), "two") << "the file's values are taken in";
            }
            KeyValueStore again(path_);
            // The file still said 1 when it was taken in; the change waiting in memory wins over
            // it.
            EXPECT_EQ(again.getIntegerForKey("a"), 10);
            EXPECT_EQ(again.getStringForKey("b"), "two");
            EXPECT_EQ(again.getIntegerForKey("c"), 3);
            EXPECT_EQ(again.getIntegerForKey("d"), 4);
            EXPECT_TRUE(again.getBoolForKey("flag"));
            EXPECT_FALSE(again.hasKey("lockholder"));
        }
        close(ready[0]);
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_FALSE(logged("moved aside"));
    }
}

// The tests below need a folder that even root cannot write, or a small full file system: a
// private mount namespace (as root, or through a user namespace) gives both without touching
// the machine's mounts.
class KeyValueStoreMountTest : public KeyValueStoreTest {
  protected:
    void SetUp() override {
        KeyValueStoreTest::SetUp();
        if (!enterPrivateMounts()) GTEST_SKIP() << skipReason_;
    }
    void TearDown() override {
        // Newest first, as a later mount may lie inside an earlier one, and all before the base
        // class deletes the folder, since a mount point in use cannot be removed. This also runs
        // after a skipped SetUp, when the list is empty.
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it)
            umount2(it->c_str(), MNT_DETACH);
        KeyValueStoreTest::TearDown();
    }
    bool enterPrivateMounts() {
        // Root can split off a mount namespace directly, while other users first need a user
        // namespace in which they count as root. The process stays in it, so the next test's SetUp
        // sees user id 0 and takes the other branch.
        if (geteuid() != 0) {
            // Both ids are read before unshare(), after which they no longer show the outer values
            // until a map is written.
            uid_t uid = geteuid();
            gid_t gid = getegid();
            // A new user namespace is granted only to a single-threaded process, so no thread of
            // an earlier test may still be running.
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                skipReason_ =
                    "no user namespace for a private mount (" + std::string(strerror(errno)) + ")";
                return false;
            }
            // The kernel accepts a gid_map from an unprivileged process only after setgroups is
            // denied, so this order matters. A map such as "0 1000 1" makes the outer id 1000
            // appear as 0 inside.
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        } else if (unshare(CLONE_NEWNS) != 0) {
            skipReason_ = "no mount namespace (" + std::string(strerror(errno)) + ")";
            return false;
        }
        // Mounts may start out shared with the parent namespace; without this step the ones made
        // here could spread to the machine.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            skipReason_ = "cannot make the mounts private (" + std::string(strerror(errno)) + ")";
            return false;
        }
        return true;
    }
    bool mountTmpfs(const fs::path& where, const char* size) {
        fs::create_directories(where);
        std::string opts = std::string("size=") + size;
        if (mount("tmpfs", where.c_str(), "tmpfs", 0, opts.c_str()) != 0) return false;
        mounts_.push_back(where.string());
        return true;
    }
    bool remountReadOnly(const fs::path& where) {
        // The kernel refuses this while a file there is open for writing, so stores in the folder
        // have to be closed first.
        return mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    bool remountWritable(const fs::path& where) {
        return mount(nullptr, where.c_str(), nullptr, MS_REMOUNT, nullptr) == 0;
    }

    std::string skipReason_;
    std::vector<std::string> mounts_;
};

TEST_F(KeyValueStoreMountTest, AReadOnlyFolderKeepsEveryValue) {
    fs::path folder = dir_ / "ro";
    if (!mountTmpfs(folder, "4m")) GTEST_SKIP() << "cannot mount a tmpfs: " << strerror(errno);
    std::string path = (folder / "store.sqlite").string();
    writeThree(path);
    auto before = fs::file_size(path);
    ASSERT_TRUE(remountReadOnly(folder)) << strerror(errno);
    {
        KeyValueStore store(path);
        EXPECT_TRUE(store.isReadOnly());
        expectThree(store);
        EXPECT_TRUE(logged("read-only"));
        store.setIntegerForKey("a", 2);
        EXPECT_EQ(store.getIntegerForKey("a"), 2) << "the change holds for the run";
        EXPECT_EQ(store.unsavedCount(), 1u);
    }
    EXPECT_FALSE(logged("moved aside"));
    ASSERT_TRUE(remountWritable(folder)) << strerror(errno);
    // Checked before the store is opened again, as that could itself change the file.
    EXPECT_EQ(fs::file_size(path), before);
    KeyValueStore again(path);
    expectThree(again);
    // asideFiles() looks only at dir_ itself and would miss files in this subfolder.
    for (auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos);
}

// A small file system filled to the last byte: writes fail, the values stay in memory and are
// written once there is room again; a store opened on the full disk keeps its values too.
TEST_F(KeyValueStoreMountTest, AFullDiskKeepsTheValuesAndWritesThemLater) {
    fs::path folder = dir_ / "small";
    if (!mountTmpfs(folder, "2m")) GTEST_SKIP() << "cannot mount a tmpfs: " << strerror(errno);
    std::string path = (folder / "store.sqlite").string();
    writeThree(path);
    auto fill = [&] {
        std::ofstream filler((folder / "filler").string(), std::ios::binary);
        std::string block(4096, 'f');
        // Flushing after each block matters: otherwise the stream's buffer would hide the moment
        // the disk runs out.
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    };
    KeyValueStore::Options options;
    options.retrySeconds = 0;
    {
        KeyValueStore store(path, options);
        expectThree(store);
        fill();
        KeyValueStore::Group g(store);
        // About 200 kB of new values, which cannot fit into the pages the small store already has.
        for (int i = 0; i < 200; ++i)
            store.setStringForKey("big" + std::to_string(i), std::string(1000, 'x'));
        EXPECT_FALSE(g.commit()) << "the disk is full";
        EXPECT_TRUE(logged("kept in memory"));
        EXPECT_EQ(store.getStringForKey("big7"), std::string(1000, 'x'));
        expectThree(store);

        fs::remove(folder / "filler");
        // One ordinary write, once there is room, also carries the 200 values left over from the
        // failed commit.
        store.setIntegerForKey("after", 1);
        EXPECT_EQ(store.unsavedCount(), 0u) << "the retried write lands";
    }
    {
        KeyValueStore store(path, options);
        EXPECT_EQ(store.getStringForKey("big199"), std::string(1000, 'x'));
        EXPECT_EQ(store.getIntegerForKey("after"), 1);
        // Filled while the store is still open, so closing it has to manage without free space as
        // well.
        fill();
    }
    logs_.clear();
    {
        // Opened again while the disk is full.
        KeyValueStore store(path, options);
        expectThree(store);
        EXPECT_EQ(store.getIntegerForKey("after"), 1);
    }
    // Running out of space must not be mistaken for a damaged file.
    EXPECT_FALSE(logged("moved aside"));
    fs::remove(folder / "filler");
    KeyValueStore again(path);
    expectThree(again);
    EXPECT_EQ(again.getStringForKey("big0"), std::string(1000, 'x'));
}

}  // namespace
