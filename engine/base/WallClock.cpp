/*
 * Answers time queries from the system or from a set value, with the choice and the value shared
 * by the whole process under one mutex. The set value keeps its fractions, so short steps add up
 * although now() returns whole seconds.
 */
#include "engine/base/WallClock.h"

#include <cmath>
#include <mutex>

namespace sprout {

namespace {

std::mutex gMutex;
bool gSet = false;
double gSeconds = 0;

}  // namespace

std::time_t WallClock::now() {
    std::lock_guard<std::mutex> lock(gMutex);
    // floor() keeps times before the epoch in order: -0.5 becomes -1, where a bare cast would give
    // 0.
    if (gSet) return static_cast<std::time_t>(std::floor(gSeconds));
    return std::time(nullptr);
}

std::tm WallClock::localNow() {
    std::time_t t = now();
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void WallClock::set(double seconds) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSet = true;
    gSeconds = seconds;
}

void WallClock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Does nothing on the system clock, so callers need not check isSet() first.
    if (gSet) gSeconds += seconds;
}

void WallClock::useSystemClock() {
    std::lock_guard<std::mutex> lock(gMutex);
    gSet = false;
}

bool WallClock::isSet() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gSet;
}

bool WallClock::localTime(int year, int month, int day, int hour, int minute, int second,
                          double& seconds) {
    // mktime would roll hour 24 into the next day, so ranges are checked first. Day 31 passes for
    // every month here; short months are caught after the conversion.
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    // mktime normalises February 30 to March 2: such a date does not exist.
    if (tm.tm_year != year - 1900 || tm.tm_mon != month - 1 || tm.tm_mday != day) return false;
    seconds = static_cast<double>(t);
    return true;
}

}  // namespace sprout
