#include "Clock.h"

#include "CalendarDate.h"

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

constexpr long SecondsPerDay = 86400;

// Only tests set it, and they run on one thread.
struct TestClock {
    bool active = false;
    CalendarDate date{1, 1, 1970};
    long secondsSinceMidnight = 0;
    long advancePerReading = 0;
};

TestClock testClock;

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

LocalDateTime readRealClock() {
    // localtime_r, unlike localtime, does not look at TZ or the zone file again once the zone is
    // known, so a reading costs no system call beyond time().
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second (tm_sec 60) must not push the time of day to 86400.
    const long seconds =
        std::min(local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec, SecondsPerDay - 1);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, seconds};
}

} // namespace

LocalDateTime readLocalClock() {
    if (!testClock.active) {
        return readRealClock();
    }
    const LocalDateTime reading{testClock.date.dayOfMonth(), testClock.date.monthOfYear(),
                                testClock.date.year(), testClock.secondsSinceMidnight};
    moveTestClock(testClock.advancePerReading);
    return reading;
}

namespace testing {

void setLocalTime(int day, int month, int year, int hour, int minute, int second) {
    testClock.active = true;
    testClock.date = CalendarDate(day, month, year);
    testClock.secondsSinceMidnight = 0;
    testClock.advancePerReading = 0;
    moveTestClock(hour * 3600L + minute * 60L + second);
}

void advanceLocalTime(long seconds) {
    moveTestClock(seconds);
}

void advanceAfterEachReading(long seconds) {
    testClock.advancePerReading = seconds;
}

void useRealClock() {
    testClock = TestClock{};
}

} // namespace testing

} // namespace platform
