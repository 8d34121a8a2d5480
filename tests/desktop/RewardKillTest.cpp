// Crash safety of the reward groups as the real game's screens write them: the real program
// plays a script as a child would (dress-up list taps win album cards, a new calendar date
// brings the calendar up on the way home, the trophies are dragged around the trophy room) and
// is killed with SIGKILL at a random moment of that play. After each kill every group in the
// store is wholly old or wholly new, nothing it reported saved is lost, the store was not
// found damaged, and now and then the program starts on what was left and shows every group
// as stored. A few dozen kills here; NURSERY_KILL_ROUNDS sets more for a soak run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;
namespace chr = std::chrono;

namespace {

constexpr int kTrophies = 5;
constexpr int kCards = 12;
constexpr int kDays = 7;
// The first day the calendar gives, and the play's rounds per run of the program (more than a
// kill needs, so a parent slowed by a busy machine never sees the run end by itself).
constexpr chr::year_month_day kFirstDay{chr::year{2027}, chr::month{1}, chr::day{1}};
constexpr int kRoundsPerRun = 4;
// Each round writes 7 times (a card, a day, five trophies); a kill aims at one of the first
// kWritesAimedAt writes of a run and falls up to kKillWindowUs after the script announced it.
constexpr int kWritesAimedAt = 7;
constexpr int kKillWindowUs = 6000;

int asNumber(const chr::year_month_day& d) {
    return static_cast<int>(d.year()) * 10000 + static_cast<int>(unsigned(d.month())) * 100 +
           static_cast<int>(unsigned(d.day()));
}
chr::year_month_day fromNumber(int n) {
    return chr::year_month_day{chr::year{n / 10000}, chr::month{unsigned(n / 100 % 100)},
                               chr::day{unsigned(n % 100)}};
}
std::string asScriptDate(const chr::year_month_day& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  unsigned(d.month()), unsigned(d.day()));
    return buf;
}
int daysSinceFirst(int date) {
    return (chr::sys_days(fromNumber(date)) - chr::sys_days(kFirstDay)).count();
}

// Where trophy `t` is dragged in a round of parity `p`: x and y both change between the two,
// so a trophy written half (its x of one round, its y of the other) is seen.
int trophyX(int t, int p) {
    return 100 + 180 * (t - 1) + 60 * p;
}
int trophyY(int, int p) {
    return 200 + 250 * p;
}

std::string key(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

// What the store holds after a kill.
struct Stored {
    int dailyTime = 0;
    int daysOpen = 0;  // length of the run of open days from day 1
    int cards = 0;     // length of the run of open cards from card 1
    int points = 0;
    int trophyParity[kTrophies + 1] = {};
    std::string why;  // set when a group is not whole
};

class RewardKill : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp_ = fs::temp_directory_path() / ("reward-kill-" + std::to_string(getpid()));
        fs::remove_all(tmp_);
        fs::create_directories(tmp_ / "data");
    }
    void TearDown() override { fs::remove_all(tmp_); }

    std::string storePath() const { return (tmp_ / "data" / "store.sqlite").string(); }

    // The script of one run: from the launch to the home screen, then rounds of play that go
    // on from what the store holds. Before each action that writes a group the script prints
    // "w GROUP NEW" and once the game shows it done "GROUP NEW", so the test can kill it in
    // the middle of that write and knows what is old and what is new.
    std::string playScript(const Stored& s, bool first) const {
        std::ostringstream o;
        if (first) {
            // The consent and the rating prompt answered, every trophy won and on its shelf:
            // what a child who has played a while has. Written before the game starts.
            o << "store-set yinsi_agree true\nstore-set has_pingfen true\n";
            for (int t = 1; t <= kTrophies; ++t)
                o << "store-set " << key("trophy", t, "_open") << " true\nstore-set "
                  << key("trophy", t, "_x") << " " << trophyX(t, 0) << "\nstore-set "
                  << key("trophy", t, "_y") << " " << trophyY(t, 0) << "\n";
        }
        if (s.cards == kCards) {
            // A full album wins nothing more: empty it so the play goes on winning cards.
            for (int c = 1; c <= kCards; ++c)
                o << "store-set " << key("collection", c, "_open") << " false\n";
        }
        int cards = s.cards == kCards ? 0 : s.cards;
        chr::sys_days day = chr::sys_days(s.dailyTime ? fromNumber(s.dailyTime) : kFirstDay);
        if (s.dailyTime) day += chr::days{1};
        // Launched on the day already given, so nothing is due before the play asks.
        o << "today " << asScriptDate(day - chr::days{1}) << "\n"
          << "wait-until /OrvoMainLayer/HomeView shown max 8\n"
          << "wait-until LoadingView missing max 5\n"
          << "echo home\n";
        int parity = s.trophyParity[1] ^ 1;
        for (int round = 0; round < kRoundsPerRun; ++round, day += chr::days{1}, parity ^= 1) {
            // Dress-up: eight picks from the hair list win the next card.
            o << "tap start\n"
                 "wait-until /OrvoMainLayer/MapView exists max 5\n"
                 "wait-until LoadingView missing max 5\n"
                 "tap ditu/step#5\n"
                 "wait-until /OrvoMainLayer/DressUpView exists max 5\n"
                 "wait-until LoadingView missing max 5\n"
                 "tap tool/tool1/toufa\n"
                 "wait 0.8\n";
            for (int pick = 0; pick < 8; ++pick) {
                if (pick == 7 && cards < kCards) o << "echo w card " << cards + 1 << "\n";
                o << "tap tppufa_ui" << 2 + pick % 2 << "\nwait 0.2\n";
            }
            if (cards < kCards) {
                ++cards;
                o << "expect store " << key("collection", cards, "_open") << " == true\n"
                  << "echo card " << cards << "\n";
            }
            // A new day: home, where the calendar comes up with the day's flag.
            const int date = asNumber(chr::year_month_day(day));
            o << "today " << asScriptDate(day) << "\n"
              << "tap gear\nwait 0.5\n"
              << "echo w daily " << date << "\n"
              << "tap home\n"
                 "wait-until /OrvoMainLayer/HomeView exists max 5\n"
                 "wait-until DailyView exists max 4\n"
              << "expect store dailyTime == " << date << "\n"
              << "echo daily " << date << "\n"
              << "wait 0.6\n"
                 "tap DailyView/daily/daily/close\n"
                 "wait-until DailyView missing max 2\n"
                 // The trophy room: every trophy moved to this round's place.
                 "tap rewards/trophy_btn\n"
                 "wait-until /OrvoMainLayer/TrophyView exists max 6\n"
                 "wait-until LoadingView missing max 5\n";
            for (int t = 1; t <= kTrophies; ++t) {
                const std::string to =
                    std::to_string(trophyX(t, parity)) + "," + std::to_string(trophyY(t, parity));
                o << "echo w trophy" << t << " " << parity << "\n"
                  << "drag TrophyView/jiangbei/jiangbei#" << t << " to " << to << " over 0.2\n"
                  << "wait 0.1\n"
                  << "expect game trophy." << t << ".pos == \"" << to << "\"\n"
                  << "echo trophy" << t << " " << parity << "\n";
            }
            o << "tap gear\nwait 0.5\ntap home\n"
                 "wait-until /OrvoMainLayer/HomeView exists max 5\n"
                 "wait-until LoadingView missing max 5\n";
        }
        return o.str();
    }

    // Reads the store as the next launch would and checks every group is whole.
    Stored readStored() const {
        Stored s;
        sprout::KeyValueStore store(storePath());
        s.dailyTime = store.getIntegerForKey("dailyTime", 0);
        s.points = store.getIntegerForKey("achievementNum", 0);
        // The calendar: the date and the days open are one group. Day N of the play is open
        // with every day before it in its week.
        bool gap = false;
        for (int d = 1; d <= kDays; ++d) {
            const bool open = store.getBoolForKey(key("daily", d, "_open"), false);
            if (open && gap) s.why = "day " + std::to_string(d) + " is open after a closed day";
            if (!open) gap = true;
            if (open && !gap) s.daysOpen = d;
        }
        const int expectDays = s.dailyTime ? daysSinceFirst(s.dailyTime) % kDays + 1 : 0;
        if (s.why.empty() && s.daysOpen != expectDays)
            s.why = "the calendar's date " + std::to_string(s.dailyTime) + " goes with " +
                    std::to_string(expectDays) + " days open, not " + std::to_string(s.daysOpen);
        // The play wins points only on the calendar (day N gives 10 × N), and a day is stored
        // with its points: every day given since the first is in the points.
        int expectPoints = 0;
        if (s.dailyTime) {
            for (int given = 0; given <= daysSinceFirst(s.dailyTime); ++given)
                expectPoints += 10 * (given % kDays + 1);
        }
        if (s.why.empty() && s.points != expectPoints)
            s.why = "the calendar's date " + std::to_string(s.dailyTime) + " goes with " +
                    std::to_string(expectPoints) + " points, not " + std::to_string(s.points);
        // The album: cards are won in order.
        gap = false;
        for (int c = 1; c <= kCards; ++c) {
            const bool open = store.getBoolForKey(key("collection", c, "_open"), false);
            if (open && gap && s.why.empty())
                s.why = "card " + std::to_string(c) + " is open after a closed card";
            if (!open) gap = true;
            if (open && !gap) s.cards = c;
        }
        // The trophies: each stands wholly where one round put it.
        for (int t = 1; t <= kTrophies; ++t) {
            const int x = store.getIntegerForKey(key("trophy", t, "_x"), -1);
            const int y = store.getIntegerForKey(key("trophy", t, "_y"), -1);
            if (!store.getBoolForKey(key("trophy", t, "_open"), false) && s.why.empty())
                s.why = "trophy " + std::to_string(t) + " is no longer won";
            if (x == trophyX(t, 0) && y == trophyY(t, 0)) {
                s.trophyParity[t] = 0;
            } else if (x == trophyX(t, 1) && y == trophyY(t, 1)) {
                s.trophyParity[t] = 1;
            } else if (s.why.empty()) {
                s.why = "trophy " + std::to_string(t) + " stands at " + std::to_string(x) + "," +
                        std::to_string(y) + ", no round's place";
            }
        }
        return s;
    }

    bool damagedStoreSetAside() const {
        for (const auto& e : fs::directory_iterator(tmp_ / "data"))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        return false;
    }

    // Starts the program on `script`; its standard output is read from the returned fd.
    pid_t start(const std::string& script, int& outFd) const {
        const std::string exe = std::string(NURSERY_BINARY_DIR) + "/desktop/nursery";
        const std::string assets = std::string(NURSERY_BINARY_DIR) + "/assets";
        const std::string path = (tmp_ / "play.txt").string();
        std::ofstream(path) << script;
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            setenv("TMPDIR", tmp_.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string data = (tmp_ / "data").string();
            execl(exe.c_str(), exe.c_str(), "--assets", assets.c_str(), "--headless", "--data",
                  data.c_str(), "--script", path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        outFd = fds[0];
        return pid;
    }

    // Reads the program's output into `seen` until a whole line from `from` on starts with
    // `prefix` (true; `from` then points past it), or to the end of the output (false).
    static bool readUntil(int fd, std::string& seen, size_t& from, const std::string& prefix) {
        char buf[4096];
        for (;;) {
            size_t end = 0;
            while ((end = seen.find('\n', from)) != std::string::npos) {
                const bool match = seen.compare(from, prefix.size(), prefix) == 0;
                from = end + 1;
                if (match) return true;
            }
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<size_t>(n));
        }
    }

    // What each group may hold after the run printed `seen`: its value before the last
    // write the run announced, or after it. Values are the calendar's date, the number of
    // cards and each trophy's round parity.
    struct Allowed {
        int old = 0, now = 0;
        bool holds(int v) const { return v == old || v == now; }
        void announce(int v) { now = v; }
        void done(int v) { old = now = v; }
    };
    struct Replay {
        Allowed daily, cards, trophy[kTrophies + 1];
        bool lastAnnouncedDone = true;
    };
    static Replay replay(const std::string& seen, const Stored& before) {
        Replay r;
        r.daily.done(before.dailyTime);
        r.cards.done(before.cards == kCards ? 0 : before.cards);
        for (int t = 1; t <= kTrophies; ++t)
            r.trophy[t].done(before.trophyParity[t]);
        std::istringstream lines(seen);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string w, group;
            int value = 0;
            words >> w;
            const bool announce = w == "w";
            if (announce) {
                words >> group;
            } else {
                group = w;
            }
            if (!(words >> value)) continue;
            Allowed* a = nullptr;
            if (group == "daily") a = &r.daily;
            if (group == "card") a = &r.cards;
            for (int t = 1; t <= kTrophies; ++t)
                if (group == "trophy" + std::to_string(t)) a = &r.trophy[t];
            if (!a) continue;
            if (announce) {
                a->announce(value);
            } else {
                a->done(value);
            }
            r.lastAnnouncedDone = !announce;
        }
        return r;
    }

    // Runs the program on what the store holds, to the home screen; it must show every group
    // as stored. Exit status 0 when it does.
    int startsOn(const Stored& s) const {
        std::ostringstream o;
        o << "wait-until /OrvoMainLayer/HomeView shown max 8\n"
          << "wait-until LoadingView missing max 5\n"
          << "expect game daily.time == " << s.dailyTime << "\n"
          << "expect game achievement.points == " << s.points << "\n"
          << "tap rewards/trophy_btn\n"
             "wait-until /OrvoMainLayer/TrophyView exists max 6\n"
             "wait-until LoadingView missing max 5\n";
        for (int t = 1; t <= kTrophies; ++t)
            o << "expect game trophy." << t << ".pos == \"" << trophyX(t, s.trophyParity[t]) << ","
              << trophyY(t, s.trophyParity[t]) << "\"\n";
        int fd = -1;
        pid_t pid = start(o.str(), fd);
        if (pid < 0) return -1;
        std::string seen;
        size_t from = 0;
        readUntil(fd, seen, from, "\x01");
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "%s", seen.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path tmp_;
};

TEST_F(RewardKill, EveryRewardGroupWrittenByTheScreensIsWholeAfterKill9AndTheGameStarts) {
    int kills = 24;
    if (const char* v = std::getenv("NURSERY_KILL_ROUNDS"); v && std::atoi(v) > 0)
        kills = std::atoi(v);
    std::mt19937 rng(2627);
    std::uniform_int_distribution<int> aim(1, kWritesAimedAt);
    std::uniform_int_distribution<int> delayUs(0, kKillWindowUs);
    Stored last;
    int duringWrite = 0, days = 0, cardsWon = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fd = -1;
        const pid_t pid = start(playScript(last, kill == 0), fd);
        ASSERT_GT(pid, 0);
        std::string seen;
        size_t from = 0;
        ASSERT_TRUE(readUntil(fd, seen, from, "home")) << "the program did not reach home:\n"
                                                       << seen;
        const int target = aim(rng);
        for (int n = 0; n < target; ++n)
            ASSERT_TRUE(readUntil(fd, seen, from, "w ")) << "the play ended early:\n" << seen;
        std::this_thread::sleep_for(chr::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        readUntil(fd, seen, from, "\x01");
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the play ended by itself (status " << status << ")\n"
                                         << seen;

        const Replay may = replay(seen, last);
        if (!may.lastAnnouncedDone) ++duringWrite;
        const Stored now = readStored();
        ASSERT_TRUE(now.why.empty()) << now.why;
        ASSERT_FALSE(damagedStoreSetAside()) << "the store was found damaged";
        EXPECT_TRUE(may.daily.holds(now.dailyTime)) << "calendar of " << now.dailyTime << ", not "
                                                    << may.daily.old << " or " << may.daily.now;
        EXPECT_TRUE(may.cards.holds(now.cards))
            << now.cards << " cards, not " << may.cards.old << " or " << may.cards.now;
        for (int t = 1; t <= kTrophies; ++t)
            EXPECT_TRUE(may.trophy[t].holds(now.trophyParity[t]))
                << "trophy " << t << " of round parity " << now.trophyParity[t];
        ASSERT_GE(now.points, last.points) << "points were lost";
        ASSERT_FALSE(::testing::Test::HasFailure()) << seen;
        if (now.dailyTime != last.dailyTime) ++days;
        if (now.cards != last.cards) ++cardsWon;
        last = now;
        // Every fourth kill (and the last) the program starts on what was left.
        if (kill % 4 == 3 || kill + 1 == kills) {
            ASSERT_EQ(startsOn(last), 0) << "the program did not start on what was left";
        }
    }
    std::printf(
        "reward kills: %d, %d of them during a write the screens announced; the "
        "calendar moved in %d runs, the album in %d\n",
        kills, duringWrite, days, cardsWon);
    EXPECT_GT(duringWrite, 0) << "no kill fell during a write";
}

}  // namespace
