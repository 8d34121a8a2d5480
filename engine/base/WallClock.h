#pragma once

#include <ctime>

namespace sprout {

// The wall clock that date-dependent game code reads (the daily reward). It is the system clock
// until a time is set; a set time then moves on only by advance() (the headless harness advances
// it by each frame's time), so a scripted run sees the same dates every time.
class WallClock {
  public:
    // Seconds since the epoch.
    static std::time_t now();
    // now() as local calendar time.
    static std::tm localNow();

    // From now on the clock reads `seconds` (since the epoch), moving only by advance().
    static void set(double seconds);
    static void advance(double seconds);
    // Back to the system clock.
    static void useSystemClock();
    static bool isSet();

    // Seconds since the epoch of a local calendar time (fields as in std::tm, month 1-12).
    // False for a date or time that does not exist (February 30, hour 24).
    static bool localTime(int year, int month, int day, int hour, int minute, int second,
                          double& seconds);
};

}  // namespace sprout
