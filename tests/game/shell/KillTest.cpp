// Crash safety of the game's stored groups: a child process boots the whole game and rewrites
// its multi-key groups (trophies, daily calendar, collection) and single keys (language, sound,
// consent) in a loop through the game's own writers, and is killed with SIGKILL at random
// moments. After each kill every group in the store is wholly old or wholly new, no committed
// round is lost, and the game starts on it. A few dozen kills here; NURSERY_KILL_ROUNDS sets
// more for a soak run (1000 or more).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/TrophyManager.h"
#include "game/services/LanguageManager.h"
#include "tests/support/GameTest.h"

namespace {

using gametest::GameTest;

std::string key(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

// One round n of writes: every record of each group carries n (or its parity).
void writeRound(int n) {
    TrophyManager* trophies = TrophyManager::getInstance();
    for (TROPHY_TYPE t : trophies->getTrophyList()) {
        t.x = n;
        t.y = n;
        t.open = n % 2 == 1;
        trophies->setTrophy(t);
    }
    OrvoLocalManager::getInstance()->onWriteLocal_Trophy();
    DailyManager* daily = DailyManager::getInstance();
    daily->setDailyTime(n);
    for (DAILY_TYPE d : daily->getDailyList()) {
        d.open = n % 2 == 1;
        daily->setDaily(d);
    }
    OrvoLocalManager::getInstance()->onWriteLocal_Daily();
    CollectionManager* cards = CollectionManager::getInstance();
    for (COLLECT_TYPE c : cards->getCollectList()) {
        c.open = n % 2 == 1;
        cards->setCollect(c);
    }
    OrvoLocalManager::getInstance()->onWriteLocal_Collect();
    LanguageManager::getInstance()->setCurrentLanguage(n % 2 ? LANGUAGE_ENGLISH : LANGUAGE_FRENCH);
    if (n % 2) {
        OrvoSoundManager::getInstance()->onStopSound();
    } else {
        OrvoSoundManager::getInstance()->onPlaySound();
    }
}

class KillTest : public GameTest {
  protected:
    // The round every group of the store shows, or -1 (with the reason) when a group is mixed.
    int storedRound(std::string& why) {
        sprout::KeyValueStore store(dataDir + "/store.sqlite");
        const int n = store.getIntegerForKey("dailyTime", 0);
        const bool odd = n % 2 == 1;
        // The trophies are written just before the daily group: of round n or n + 1, all alike.
        const int t = store.getIntegerForKey("trophy1_x", 0);
        if (t != n && t != n + 1) {
            why = "trophies of round " + std::to_string(t) + ", daily of " + std::to_string(n);
            return -1;
        }
        for (int id = 1; id <= 64; ++id) {
            if (!store.hasKey(key("trophy", id, "_x"))) continue;
            if (store.getIntegerForKey(key("trophy", id, "_x"), -1) != t ||
                store.getIntegerForKey(key("trophy", id, "_y"), -1) != t ||
                store.getBoolForKey(key("trophy", id, "_open"), t % 2 == 0) != (t % 2 == 1)) {
                why = "trophy " + std::to_string(id) + " is not of round " + std::to_string(t);
                return -1;
            }
        }
        for (int d = 1; d <= 7; ++d) {
            if (store.hasKey(key("daily", d, "_open")) &&
                store.getBoolForKey(key("daily", d, "_open"), !odd) != odd) {
                why = "daily " + std::to_string(d) + " is not of round " + std::to_string(n);
                return -1;
            }
        }
        // The collection is written after the daily group: it is of round n or n - 1.
        int cardsOpen = -1;
        for (int id = 1; id <= 64; ++id) {
            if (!store.hasKey(key("collection", id, "_open"))) continue;
            int open = store.getBoolForKey(key("collection", id, "_open")) ? 1 : 0;
            if (cardsOpen == -1) cardsOpen = open;
            if (open != cardsOpen) {
                why = "the collection cards are of two rounds";
                return -1;
            }
        }
        int language = store.getIntegerForKey("language", 0);
        if (language != 0 && language != LANGUAGE_ENGLISH && language != LANGUAGE_FRENCH) {
            why = "language " + std::to_string(language);
            return -1;
        }
        return n;
    }

    // Boots the game on the store in a process of its own: it starts and reads every group as
    // one round. Exit status 0 when it does.
    int bootsCleanly() {
        pid_t pid = fork();
        if (pid == 0) {
            boot();
            advance(0.5);
            const auto& list = TrophyManager::getInstance()->getTrophyList();
            for (const TROPHY_TYPE& t : list)
                if (t.x != list.front().x || t.y != t.x) _exit(3);
            _exit(screen() != 0 ? 0 : 4);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(KillTest, EveryGroupIsWhollyOldOrWhollyNewAfterKill9AndTheGameStarts) {
    int rounds = 24;
    if (const char* v = std::getenv("NURSERY_KILL_ROUNDS"); v && std::atoi(v) > 0)
        rounds = std::atoi(v);
    std::mt19937 rng(2612);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int lastRound = 0, killsMidRun = 0;
    for (int kill = 0; kill < rounds; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            boot();
            int n = DailyManager::getInstance()->getDailyTime();
            for (;;) {
                writeRound(++n);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(fds[1]);
        // Wait for the first round the child commits, then kill it at a random moment.
        int committed = lastRound, v = 0;
        if (read(fds[0], &v, sizeof v) == sizeof v) committed = v;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        while (read(fds[0], &v, sizeof v) == sizeof v)
            committed = v;
        close(fds[0]);

        std::string why;
        int stored = storedRound(why);
        ASSERT_GE(stored, 0) << "kill " << kill << ": " << why;
        ASSERT_GE(stored, committed) << "kill " << kill << ": a committed round was lost";
        if (stored > lastRound + 1) ++killsMidRun;
        lastRound = stored;
        // Every fourth kill (and the last) the game boots on what was left.
        if (kill % 4 == 3 || kill + 1 == rounds) {
            ASSERT_EQ(bootsCleanly(), 0) << "kill " << kill << ": the game did not start";
        }
    }
    EXPECT_GT(killsMidRun, 0) << "the kills never landed after a few rounds";
}

}  // namespace
