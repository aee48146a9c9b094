/*
 * Tests how TimeOfDay splits seconds since midnight into hours, minutes and seconds, and how it
 * formats them. Also tests the test clock in platform::testing, which platform::readLocalClock,
 * TimeOfDay::now and CalendarDate::today all read. The clock tests share the TestClock fixture,
 * which switches back to the real clock after each test. The last test checks the real reading
 * against two readings taken through the C library on either side of it.
 */
#include "CalendarDate.h"
#include "Clock.h"
#include "NamedRow.h"
#include "TestClock.h"
#include "TimeOfDay.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using platform::LocalDateTime;
namespace seam = platform::testing;

// Puts the year first and the seconds last, so comparing tuples orders readings in time; the
// real-clock test relies on this order.
auto asTuple(const LocalDateTime& t) {
    return std::make_tuple(t.year, t.month, t.day, t.secondsSinceMidnight);
}

class TestClock : public ::testing::Test {
protected:
    void TearDown() override { seam::useRealClock(); }
};

// ---- TimeOfDay

struct TimeRow : rows::Named {
    long seconds;
    int hour;
    int minute;
    int second;
    const char* text; // "%T"
};

class TimeOfDayParts : public ::testing::TestWithParam<TimeRow> {};

TEST_P(TimeOfDayParts, SplitsAndFormats) {
    const TimeRow& row = GetParam();
    const TimeOfDay time(row.seconds);
    EXPECT_EQ(time.hour(), row.hour);
    EXPECT_EQ(time.minute(), row.minute);
    EXPECT_EQ(time.second(), row.second);
    EXPECT_EQ(time.asString("%T"), row.text);
    EXPECT_EQ(time.asString(), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimeOfDayParts,
                         ::testing::Values(TimeRow{"Midnight", 0, 0, 0, 0, "00:00:00"},
                                           TimeRow{"LastSecondOfHour0", 3599, 0, 59, 59,
                                                   "00:59:59"},
                                           TimeRow{"FirstSecondOfHour1", 3600, 1, 0, 0, "01:00:00"},
                                           TimeRow{"Mixed", 3661, 1, 1, 1, "01:01:01"},
                                           TimeRow{"Noon", 43200, 12, 0, 0, "12:00:00"},
                                           TimeRow{"Afternoon", 58447, 16, 14, 7, "16:14:07"},
                                           TimeRow{"LastSecond", 86399, 23, 59, 59, "23:59:59"}),
                         rows::byName);

// 23:59:59 is 11 PM in twelve-hour form, and an empty format gives an empty text.
TEST(TimeOfDayFormat, OtherFormats) {
    const TimeOfDay time(86399);
    EXPECT_EQ(time.asString("%H:%M"), "23:59");
    EXPECT_EQ(time.asString("%I %p"), "11 PM");
    EXPECT_EQ(time.asString(""), "");
}

// ---- The test clock

TEST_F(TestClock, ReadingsReturnTheSetDateAndTime) {
    seam::setLocalTime(3, 10, 1996, 12, 34, 56);
    // 12:34:56 is 12 × 3600 + 34 × 60 + 56 = 45296 seconds since midnight.
    EXPECT_EQ(asTuple(platform::readLocalClock()), std::make_tuple(1996, 10, 3, 45296L));
    EXPECT_EQ(TimeOfDay::now().asString(), "12:34:56");
    EXPECT_EQ(CalendarDate::today(), CalendarDate(3, 10, 1996));
    // Reading does not move it.
    EXPECT_EQ(asTuple(platform::readLocalClock()), std::make_tuple(1996, 10, 3, 45296L));
}

struct AdvanceRow : rows::Named {
    int day, month, year, hour, minute, second;
    long advance;
    // Initialised in the field order day, month, year, seconds since midnight.
    LocalDateTime expected;
};

class TestClockAdvance : public TestClock, public ::testing::WithParamInterface<AdvanceRow> {};

TEST_P(TestClockAdvance, CountsOnAcrossDays) {
    const AdvanceRow& row = GetParam();
    seam::setLocalTime(row.day, row.month, row.year, row.hour, row.minute, row.second);
    seam::advanceLocalTime(row.advance);
    EXPECT_EQ(asTuple(platform::readLocalClock()), asTuple(row.expected));
}

constexpr long Day = 86400;

// ManyDaysBack lands on 6 April 1993, the same day as the calendar row NegativeOverYears, one
// second before 06:00. SetTimeCountsOn shows that setLocalTime counts hour 24 on into the next
// day.
INSTANTIATE_TEST_SUITE_P(
    Rows, TestClockAdvance,
    ::testing::Values(
        AdvanceRow{"WithinDay", 3, 10, 1996, 11, 59, 59, 1, {3, 10, 1996, 43200}},
        AdvanceRow{"Zero", 3, 10, 1996, 11, 59, 59, 0, {3, 10, 1996, 43199}},
        AdvanceRow{"AcrossMidnight", 3, 10, 1996, 23, 59, 59, 1, {4, 10, 1996, 0}},
        AdvanceRow{"BackAcrossMidnight", 4, 10, 1996, 0, 0, 0, -1, {3, 10, 1996, Day - 1}},
        AdvanceRow{"IntoLeapDay", 28, 2, 1996, 23, 59, 59, 1, {29, 2, 1996, 0}},
        AdvanceRow{"PastFebInCommonYear", 28, 2, 1995, 23, 59, 59, 1, {1, 3, 1995, 0}},
        AdvanceRow{"IntoNewYear", 31, 12, 1996, 23, 59, 59, 1, {1, 1, 1997, 0}},
        AdvanceRow{"BackIntoOldYear", 1, 1, 1997, 0, 0, 30, -31, {31, 12, 1996, Day - 1}},
        AdvanceRow{"WholeLeapYear", 1, 1, 1996, 6, 0, 0, 366 * Day, {1, 1, 1997, 21600}},
        AdvanceRow{"ManyDaysBack", 1, 1, 1996, 6, 0, 0, -1000 * Day - 1, {6, 4, 1993, 21599}},
        AdvanceRow{"SetTimeCountsOn", 31, 12, 1996, 24, 0, 5, 0, {1, 1, 1997, 5}}),
    rows::byName);

// Each reading moves the clock one second on after it is taken. The first reading shows 23:59:59,
// so today() already sees 1 January 1997, and the next reading shows 00:00:01.
TEST_F(TestClock, AdvanceAfterEachReadingLetsTwoReadingsStraddleMidnight) {
    seam::setLocalTime(31, 12, 1996, 23, 59, 59);
    seam::advanceAfterEachReading(1);
    EXPECT_EQ(TimeOfDay::now().asString(), "23:59:59");
    EXPECT_EQ(CalendarDate::today(), CalendarDate(1, 1, 1997));
    EXPECT_EQ(TimeOfDay::now().asString(), "00:00:01");

    // With a step of 0, the clock stays where the last step left it.
    seam::advanceAfterEachReading(0);
    EXPECT_EQ(TimeOfDay::now().asString(), "00:00:02");
    EXPECT_EQ(TimeOfDay::now().asString(), "00:00:02");
}

TEST_F(TestClock, SetLocalTimeStopsTheStepping) {
    seam::setLocalTime(1, 1, 1997, 0, 0, 0);
    seam::advanceAfterEachReading(60);
    // Setting the time again must drop the 60-second step; otherwise the second reading would be
    // 00:01:00.
    seam::setLocalTime(1, 1, 1997, 0, 0, 0);
    EXPECT_EQ(TimeOfDay::now().asString(), "00:00:00");
    EXPECT_EQ(TimeOfDay::now().asString(), "00:00:00");
}

// ---- The real clock

LocalDateTime independentLocalReading() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r is POSIX. tm_mon counts from 0 and tm_year from 1900, hence the corrections
    // below.
    localtime_r(&now, &parts);
    return {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900,
            parts.tm_hour * 3600L + parts.tm_min * 60L + parts.tm_sec};
}

// The real reading must lie between two readings taken around it; no waiting, no timing.
TEST_F(TestClock, RealClockIsTheLocalTime) {
    // A time in 1970 is set first, so a useRealClock that kept the set time would fail the bracket
    // below.
    seam::setLocalTime(1, 1, 1970, 0, 0, 0);
    seam::useRealClock();
    const LocalDateTime before = independentLocalReading();
    const LocalDateTime reading = platform::readLocalClock();
    const LocalDateTime after = independentLocalReading();
    // Because the tuples put the date first, the bracket still holds when midnight passes between
    // the readings.
    EXPECT_LE(asTuple(before), asTuple(reading));
    EXPECT_LE(asTuple(reading), asTuple(after));
    EXPECT_GE(reading.secondsSinceMidnight, 0);
    EXPECT_LT(reading.secondsSinceMidnight, Day);
}

} // namespace
