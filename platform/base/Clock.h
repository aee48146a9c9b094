#pragma once

// The local clock behind CalendarDate::today() and TimeOfDay::now(). The program only ever
// reads the real clock; tests put a clock of their own in its place (TestClock.h).
namespace platform {

constexpr long SecondsPerDay = 86400;

struct LocalDateTime {
    int day;
    int month;
    int year;
    long secondsSinceMidnight;
};

// One reading of the local clock.
LocalDateTime readLocalClock();

namespace detail {
// Read in place of the real clock while set; the program never sets it.
using ClockSource = LocalDateTime (*)();
void setClockSource(ClockSource source);
} // namespace detail

} // namespace platform
