#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace harness {

class Harness;

// One pseudo-random event of the monkey.
struct MonkeyEvent {
    enum class Kind { Tap, TapNode, Drag, LongPress, TwoFingers, Back, Wait };
    Kind kind = Kind::Wait;
    sprout::Vec2 a, b;    // tap / press point, drag end; second finger's start
    sprout::Vec2 a2, b2;  // two fingers: where each one ends
    double seconds = 0;   // drag time, hold time, wait
    int moves = 1;        // drag and two-finger moves
    uint32_t pick = 0;    // TapNode: which of the shown nodes (modulo their number)

    std::string describe() const;
    static const char* kindName(Kind k);
};

// The event stream: a function of the seed and the window size only, the same on every machine
// (its own generator, no library distributions).
class MonkeyStream {
  public:
    MonkeyStream(uint64_t seed, const sprout::Size& window);
    MonkeyEvent next();

  private:
    uint64_t bits();
    double unit();  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    sprout::Vec2 point();

    uint64_t state_;
    sprout::Size window_;
};

struct MonkeyOptions {
    unsigned events = 1000;
    unsigned seed = 1;
    // A frame running longer than this is a hang: the process prints the seed and event and
    // exits with kHangExit.
    double hangSeconds = 5.0;
    // Print every event as it is sent.
    bool verbose = false;
};

struct MonkeyReport {
    unsigned sent = 0;
    std::map<MonkeyEvent::Kind, unsigned> byKind;
    std::set<int> screens;  // empty when the game has no screen reader
    bool screensKnown = false;
    unsigned long long frames = 0;
    // The longest frame or touch delivery in real time, and the event it came in.
    double slowestSeconds = 0;
    unsigned slowestEvent = 0;
};

// Sends the stream to a booted harness. While it runs, a crash (fatal signal), a failed
// assertion, a sanitizer report or a hang prints
//   monkey: FAILED at event I of N (seed S): <what>; replay: --monkey I --seed S
// to standard error before the process ends (non-zero). An exception from the harness ends the
// run the same way, with exit code 1.
class Monkey {
  public:
    static constexpr int kHangExit = 3;

    Monkey(Harness& harness, MonkeyOptions options);
    // Runs the events; the report is also printed to `out`.
    MonkeyReport run(std::ostream& out);

    // Sends one event (the harness must be booted). Public for tests.
    void send(const MonkeyEvent& e);

  private:
    Harness& h_;
    MonkeyOptions options_;
};

}  // namespace harness
