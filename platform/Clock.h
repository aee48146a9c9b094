#pragma once

// The local clock behind CalendarDate::today() and TimeOfDay::now(). The program only ever
// reads the real clock; tests set the local date and time through platform::testing.
namespace platform {

struct LocalDateTime {
    int day;
    int month;
    int year;
    long secondsSinceMidnight;
};

// One reading of the local clock.
LocalDateTime readLocalClock();

namespace testing {
// From now on every reading returns this local date and time, until advanced or released.
void setLocalTime(int day, int month, int year, int hour, int minute, int second);
// Moves the test clock on (or back) by whole seconds, across midnight into the next day.
void advanceLocalTime(long seconds);
// From now on the test clock moves on by this many seconds after every reading, so that two
// readings in a row can straddle an hour or midnight; 0 stops it. setLocalTime resets it.
void advanceAfterEachReading(long seconds);
// Back to the real clock.
void useRealClock();
} // namespace testing

} // namespace platform
