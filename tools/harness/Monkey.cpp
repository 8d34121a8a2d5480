/*
 * Feeds a game harness a seeded stream of random input and, when something goes wrong, prints one
 * line that tells how to replay it. Monkey::run() draws events from MonkeyStream, passes them to
 * send(), which turns them into harness calls, and tallies kinds, screens and frames. The seed,
 * event number and total sit in global atomics because signal handlers, a sanitizer callback and
 * the watchdog thread read them through report(). Those values must be set before the handlers go
 * in, and the frame watcher must come off before the HangWatch it refers to is destroyed.
 */
#include "tools/harness/Monkey.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tools/harness/CleanEnd.h"
#include "tools/harness/Harness.h"
#include "tools/harness/Readings.h"

// Sanitizers call this when they report an error and are about to end the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace harness {

namespace {

// ---- what the failure report needs, readable from a signal handler ----
std::atomic<unsigned> gSeed{0};
std::atomic<unsigned> gEvent{0};  // 1-based; 0 before the first event
std::atomic<unsigned> gTotal{0};
// report() prints only while this is true, so a death callback that fires after the run stays
// silent.
std::atomic<bool> gActive{false};
// The first report of a run sets this and later ones return early, so a sanitizer error followed
// by SIGABRT gives one line.
std::atomic<bool> gReported{false};

// Async-signal-safe formatting.
size_t putText(char* buf, size_t at, size_t cap, const char* s) {
    // Stops one byte short of cap and drops the rest, so a long message is cut instead of
    // overrunning the buffer.
    while (*s && at + 1 < cap)
        buf[at++] = *s++;
    return at;
}
size_t putNumber(char* buf, size_t at, size_t cap, unsigned long v) {
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are copied backwards below: 305 is stored as 5, 0, 3. The
    // do-while makes 0 print as "0", and 24 places are enough for the 20 digits of a 64-bit value.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 24);
    while (n && at + 1 < cap)
        buf[at++] = digits[--n];
    return at;
}

// Runs in signal handlers and on the watchdog thread, so it uses a stack buffer and write() and
// must not allocate, lock or touch a stream. The event number doubles as the replay count: a
// failure at event 37 is reached again by sending 37 events with the same seed, because the total
// has no effect on the stream.
void report(const char* what) {
    if (!gActive.load() || gReported.exchange(true)) return;
    char buf[512];
    size_t at = 0;
    unsigned event = gEvent.load(), seed = gSeed.load();
    at = putText(buf, at, sizeof buf, "monkey: FAILED at event ");
    at = putNumber(buf, at, sizeof buf, event);
    at = putText(buf, at, sizeof buf, " of ");
    at = putNumber(buf, at, sizeof buf, gTotal.load());
    at = putText(buf, at, sizeof buf, " (seed ");
    at = putNumber(buf, at, sizeof buf, seed);
    at = putText(buf, at, sizeof buf, "): ");
    at = putText(buf, at, sizeof buf, what);
    at = putText(buf, at, sizeof buf, "; replay: --monkey ");
    at = putNumber(buf, at, sizeof buf, event);
    at = putText(buf, at, sizeof buf, " --seed ");
    at = putNumber(buf, at, sizeof buf, seed);
    at = putText(buf, at, sizeof buf, "\n");
    ssize_t ignored = write(STDERR_FILENO, buf, at);
    (void)ignored;
}

const int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// The dispositions found by installHandlers(), in the order of kSignals. Installing twice without
// removeHandlers() in between would save our own handler here and lose the earlier ones.
struct sigaction gOld[sizeof kSignals / sizeof kSignals[0]];

void onSignal(int sig) {
    const char* what = "a fatal signal";
    switch (sig) {
        case SIGSEGV:
            what = "crash (SIGSEGV)";
            break;
        case SIGABRT:
            what = "abort (SIGABRT: a failed assertion or check)";
            break;
        case SIGFPE:
            what = "crash (SIGFPE)";
            break;
        case SIGILL:
            what = "crash (SIGILL)";
            break;
        case SIGBUS:
            what = "crash (SIGBUS)";
            break;
        default:
            break;
    }
    report(what);
    // Raising the signal again with its default action lets the process die of the real signal, so
    // the parent sees the true cause. The signal is blocked while its handler runs, so it may be
    // delivered only on return.
    signal(sig, SIG_DFL);
    raise(sig);
}

void onSanitizerDeath() {
    report("sanitizer report (above)");
}

void installHandlers() {
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        // SA_ONSTACK uses the alternate stack where the thread has one, which matters after a
        // stack overflow, when the normal stack has no room for the handler.
        sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
        sigaction(kSignals[i], &sa, &gOld[i]);
    }
    // The symbol is weak, so its address is null in a build without a sanitizer. removeHandlers()
    // does not take this callback back; gActive mutes it instead.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
}

void removeHandlers() {
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        sigaction(kSignals[i], &gOld[i], nullptr);
}

// Ends the process when one frame runs longer than the limit.
class HangWatch {
  public:
    // thread_ must stay the last member: the thread starts in the initializer list and reads
    // limitNs_, start_ and stop_ at once, and members are built in declaration order.
    explicit HangWatch(double seconds)
        : limitNs_(static_cast<long long>(seconds * 1e9)), thread_([this] { watch(); }) {}
    // May wait for about one 20 ms sleep until the thread sees the flag.
    ~HangWatch() {
        stop_ = true;
        thread_.join();
    }
    // Zero means that no frame is in progress, so time spent between frames does not count as a
    // hang.
    void frame(bool starting) { start_ = starting ? now() : 0; }

  private:
    static long long now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Read once into a local. With a second read, the game thread could store 0 between
            // the test and the subtraction, and now() - 0 would look like a huge overrun.
            long long s = start_;
            if (s && now() - s > limitNs_) {
                report("hang (a frame or a touch ran longer than the limit)");
                // _exit() runs no destructors or atexit handlers, which suits a process whose main
                // thread is stuck, so cleanup has to be called by hand first.
                removeTemporaryFolders();
                _exit(Monkey::kHangExit);
            }
        }
    }
    long long limitNs_;
    std::atomic<long long> start_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Shown nodes with a size, whose centre lies in the window: what a node tap may pick.
void collectTargets(sprout::Node* n, const sprout::Size& win, std::vector<sprout::Node*>& out) {
    // A hidden node hides its whole subtree, so the walk stops here. A node that merely has no
    // size or lies outside the window still has its children visited.
    if (!n->isVisible()) return;
    const sprout::Size& s = n->getContentSize();
    // The parent test keeps the top node, the scene itself, out of the list.
    if (s.width > 0 && s.height > 0 && n->getParent()) {
        sprout::Vec2 c = NodeReadings::worldCentre(n);
        if (c.x >= 0 && c.y >= 0 && c.x < win.width && c.y < win.height) out.push_back(n);
    }
    for (sprout::Node* k : n->getChildren())
        collectTargets(k, win, out);
}

// One decimal is for reading only. The printed coordinates are rounded, so an exact replay needs
// the seed, not the log.
std::string num(double v) {
    return sprout::stringFormat("%.1f", v);
}
std::string pt(const sprout::Vec2& p) {
    return num(p.x) + "," + num(p.y);
}

}  // namespace

// ---- events ----

const char* MonkeyEvent::kindName(Kind k) {
    switch (k) {
        case Kind::Tap:
            return "tap";
        case Kind::TapNode:
            return "node tap";
        case Kind::Drag:
            return "drag";
        case Kind::LongPress:
            return "long press";
        case Kind::TwoFingers:
            return "two-finger touch";
        case Kind::Back:
            return "back key";
        case Kind::Wait:
            return "wait";
    }
    return "?";
}

std::string MonkeyEvent::describe() const {
    switch (kind) {
        case Kind::Tap:
            return "tap " + pt(a);
        case Kind::TapNode:
            // The node is not known yet, only the raw pick; send() chooses among the nodes shown
            // at that moment and falls back to the point if there are none.
            return "node tap #" + std::to_string(pick) + " (else " + pt(a) + ")";
        case Kind::Drag:
            return "drag " + pt(a) + " to " + pt(b) + " over " + num(seconds) + " s in " +
                   std::to_string(moves) + " moves";
        case Kind::LongPress:
            return "long press " + pt(a) + " for " + num(seconds) + " s";
        case Kind::TwoFingers:
            return "two fingers " + pt(a) + " -> " + pt(a2) + " and " + pt(b) + " -> " + pt(b2) +
                   " over " + num(seconds) + " s";
        case Kind::Back:
            return "back key";
        case Kind::Wait:
            return "wait " + num(seconds) + " s";
    }
    return "?";
}

namespace {
// splitmix64's finaliser: a bijection that scatters neighbouring seeds across the state space.
// (The state advances by the golden-ratio step at each draw, so a state of seed * step would
// make seed N + 1 the stream of seed N shifted by one draw.)
uint64_t scatter(uint64_t z) {
    // Both the xor-shifts and the multiplications by odd constants can be undone modulo 2^64, so
    // two different seeds cannot end in the same state.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

MonkeyStream::MonkeyStream(uint64_t seed, const sprout::Size& window)
    : state_(scatter(seed + 0x632BE59BD9B4E019ull)), window_(window) {}

// The state is a plain counter that wraps at 2^64; the mixing works on a copy and is not fed back.
uint64_t MonkeyStream::bits() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double MonkeyStream::unit() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return static_cast<double>(bits() >> 11) * (1.0 / 9007199254740992.0);
}

sprout::Vec2 MonkeyStream::point() {
    // A braced list is evaluated left to right, so x is drawn before y. As ordinary function
    // arguments the two draws could swap between compilers and change the stream.
    return {static_cast<float>(between(0, window_.width)),
            static_cast<float>(between(0, window_.height))};
}

// The number and order of draws are part of what a seed means: adding, removing or moving one
// changes the events that follow and breaks old replays.
MonkeyEvent MonkeyStream::next() {
    using K = MonkeyEvent::Kind;
    // Weights out of 100: taps and node taps most, then drags, waits, long presses, two
    // fingers and the back key.
    static const struct {
        K kind;
        int weight;
    } kMix[] = {{K::Tap, 28},      {K::TapNode, 27},   {K::Drag, 15}, {K::Wait, 10},
                {K::LongPress, 8}, {K::TwoFingers, 7}, {K::Back, 5}};
    // The roll, 0 to 99, is reduced by the weights it passes. A roll of 60 leaves 32 after Tap and
    // 5 after TapNode, which is under 15, so it is a Drag. The weights must sum to 100, or some
    // rolls would keep the default Wait.
    int roll = static_cast<int>(bits() % 100);
    MonkeyEvent e;
    for (auto& m : kMix) {
        if (roll < m.weight) {
            e.kind = m.kind;
            break;
        }
        roll -= m.weight;
    }
    switch (e.kind) {
        case K::Tap:
            e.a = point();
            break;
        case K::TapNode:
            // The pick and the fallback point are both drawn whatever the scene holds, so the
            // stream does not depend on the state of the game.
            e.pick = static_cast<uint32_t>(bits());
            e.a = point();
            break;
        case K::Drag:
            e.a = point();
            e.b = point();
            e.seconds = between(0.05, 1.0);
            e.moves = 1 + static_cast<int>(bits() % 12);
            break;
        case K::LongPress:
            e.a = point();
            e.seconds = between(0.5, 2.0);
            break;
        case K::TwoFingers:
            e.a = point();
            e.b = point();
            e.a2 = point();
            e.b2 = point();
            e.seconds = between(0.1, 0.8);
            e.moves = 1 + static_cast<int>(bits() % 6);
            break;
        case K::Back:
            break;
        case K::Wait:
            e.seconds = between(0.1, 2.0);
            break;
    }
    return e;
}

// ---- running ----

Monkey::Monkey(Harness& harness, MonkeyOptions options) : h_(harness), options_(options) {}

void Monkey::send(const MonkeyEvent& e) {
    using K = MonkeyEvent::Kind;
    switch (e.kind) {
        case K::Tap:
            h_.tap(e.a);
            break;
        case K::TapNode: {
            std::vector<sprout::Node*> targets;
            if (sprout::Node* s = h_.scene())
                collectTargets(s, sprout::Director::getInstance()->getWinSize(), targets);
            // With 3 targets a pick of 7 gives 7 % 3 = 1, the second node in tree order. The empty
            // test must come first, since a modulus of zero is undefined.
            h_.tap(targets.empty() ? e.a
                                   : NodeReadings::worldCentre(targets[e.pick % targets.size()]));
            break;
        }
        case K::Drag:
            h_.drag(e.a, e.b, e.seconds, e.moves);
            break;
        case K::LongPress:
            h_.longPress(e.a, e.seconds);
            break;
        case K::TwoFingers: {
            h_.press(e.a, 0);
            h_.press(e.b, 1);
            // Time is spread over the moves in whole frames at 60 per second without losing the
            // remainder. For 0.5 s and 4 moves, upTo runs 7, 15, 22, 30, so the steps are 7, 8, 7
            // and 8 frames.
            long frames = std::max(1L, std::lround(e.seconds * 60));
            long done = 0;
            for (int i = 1; i <= e.moves; ++i) {
                long upTo = frames * i / e.moves;
                h_.advanceFrames(static_cast<int>(upTo - done));
                done = upTo;
                // Reaches exactly 1 on the last move, so both fingers finish at a2 and b2.
                float t = static_cast<float>(i) / static_cast<float>(e.moves);
                h_.move(e.a + (e.a2 - e.a) * t, 0);
                h_.move(e.b + (e.b2 - e.b) * t, 1);
            }
            h_.release(1);
            h_.release(0);
            h_.advanceFrames(1);
            break;
        }
        case K::Back:
            h_.keyBack();
            break;
        case K::Wait:
            h_.advanceSeconds(e.seconds);
            break;
    }
}

MonkeyReport Monkey::run(std::ostream& out) {
    MonkeyReport r;
    MonkeyStream stream(options_.seed, sprout::Director::getInstance()->getWinSize());
    gSeed = options_.seed;
    gTotal = options_.events;
    gEvent = 0;
    gReported = false;
    // Set after the other values, so report() cannot print figures left from an earlier run.
    gActive = true;
    installHandlers();
    HangWatch watch(options_.hangSeconds);
    h_.setFrameWatcher([&watch](bool starting) { watch.frame(starting); });
    unsigned long long startFrames = h_.framesRun();
    auto noteScreen = [&] {
        if (!h_.hasScreenReader()) return;
        r.screens.insert(h_.screen());
        r.screensKnown = true;
    };
    // Notes the starting screen too, which counts even if no events are sent.
    noteScreen();
    for (unsigned i = 1; i <= options_.events; ++i) {
        MonkeyEvent e = stream.next();
        // Stored before send(), so a failure inside it names this event.
        gEvent = i;
        if (options_.verbose) out << "monkey: event " << i << ": " << e.describe() << "\n";
        try {
            send(e);
        } catch (const std::exception& ex) {
            // Pushes out the verbose lines first, so that they come before the failure line on
            // standard error.
            out.flush();
            std::string what = std::string("error: ") + ex.what();
            // Must precede clearing gActive, which would silence it.
            report(what.c_str());
            // The lambda holds a reference to watch, which the rethrow below destroys while
            // unwinding.
            h_.setFrameWatcher({});
            removeHandlers();
            gActive = false;
            throw;
        }
        // Counts only events that send() finished.
        ++r.sent;
        ++r.byKind[e.kind];
        noteScreen();
    }
    h_.setFrameWatcher({});
    removeHandlers();
    gActive = false;
    r.frames = h_.framesRun() - startFrames;

    out << "monkey: seed " << options_.seed << ", " << r.sent << " events sent:";
    bool first = true;
    // The map is ordered by Kind, and kinds that did not occur have no entry.
    for (auto& [kind, count] : r.byKind) {
        out << (first ? " " : ", ") << count << " " << MonkeyEvent::kindName(kind);
        first = false;
    }
    out << "\nmonkey: screens visited: ";
    if (!r.screensKnown) {
        out << "unknown (the game has no screen reader)";
    } else {
        first = true;
        for (int s : r.screens) {
            out << (first ? "" : ", ") << s;
            first = false;
        }
    }
    out << "\nmonkey: " << r.frames << " frames (" << sprout::stringFormat("%.1f", r.frames / 60.0)
        << " s of game time)\n";
    out.flush();
    return r;
}

}  // namespace harness
