/*
 * Stands in for the real clock with a settable date and a count of seconds since midnight,
 * installed as the clock source by setLocalTime and removed by useRealClock. Each reading reports
 * the state and then moves it on by the per-reading step; advanceLocalTime moves it directly. All
 * moves go through moveTestClock, which carries whole days into the date.
 */
#include "TestClock.h"

#include "CalendarDate.h"
#include "Clock.h"

namespace platform::testing {

namespace {

struct TestClock {
    CalendarDate date{1, 1, 1970};
    long secondsSinceMidnight = 0;
    long advancePerReading = 0;
};

TestClock testClock;

// Integer division truncates toward zero, so a negative total leaves a negative rest. That rest is
// borrowed from one day: a total of -10 gives days -1 and rest SecondsPerDay - 10.
void moveTestClock(long seconds) {
    const long total = testClock.secondsSinceMidnight + seconds;
    long days = total / SecondsPerDay;
    long rest = total % SecondsPerDay;
    if (rest < 0) {
        rest += SecondsPerDay;
        --days;
    }
    testClock.date =
        CalendarDate(testClock.date.year(), testClock.date.dayOfYear() + static_cast<int>(days));
    testClock.secondsSinceMidnight = rest;
}

// The reading is taken before the clock moves, so the first reading after setLocalTime is exactly
// the time that was set.
LocalDateTime readTestClock() {
    const LocalDateTime reading{testClock.date.dayOfMonth(), testClock.date.monthOfYear(),
                                testClock.date.year(), testClock.secondsSinceMidnight};
    moveTestClock(testClock.advancePerReading);
    return reading;
}

} // namespace

void setLocalTime(int day, int month, int year, int hour, int minute, int second) {
    detail::setClockSource(readTestClock);
    // Starts at midnight of the given day with no per-reading step, so that moveTestClock adds the
    // time of day and carries any excess into the date.
    testClock = TestClock{CalendarDate(day, month, year), 0, 0};
    moveTestClock(hour * 3600L + minute * 60L + second);
}

void advanceLocalTime(long seconds) {
    moveTestClock(seconds);
}

void advanceAfterEachReading(long seconds) {
    testClock.advancePerReading = seconds;
}

void useRealClock() {
    detail::setClockSource(nullptr);
    testClock = TestClock{};
}

} // namespace platform::testing
