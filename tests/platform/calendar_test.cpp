/*
 * Tests CalendarDate against worked rows and against the helpers in ReferenceCalendar. Dates built
 * from day, month and year, or from a year and a day of the year, accept parts out of range and
 * count them on or back, so every row states the date it lands on. The day of the week counts
 * Monday as 0. A walk over 800 years checks every field and both constructors on each day, and the
 * last suite sets the date through the test clock that CalendarDate::today reads.
 */
#include "CalendarDate.h"
#include "NamedRow.h"
#include "ReferenceCalendar.h"
#include "TestClock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Ymd {
    int day;
    int month;
    int year;
};

// Checks all four readings, so each row also pins the day of the year of the normalised date, not
// of the parts it was given.
void expectDate(const CalendarDate& date, Ymd expected, int expectedDayOfYear) {
    EXPECT_EQ(date.dayOfMonth(), expected.day);
    EXPECT_EQ(date.monthOfYear(), expected.month);
    EXPECT_EQ(date.year(), expected.year);
    EXPECT_EQ(date.dayOfYear(), expectedDayOfYear);
}

// ---- Building from day, month and year counts on from the first of the month.

struct PartsRow : rows::Named {
    Ymd parts;
    Ymd expected;
    int dayOfYear; // counted in the year the date lands in
};

class CalendarDateFromParts : public ::testing::TestWithParam<PartsRow> {};

TEST_P(CalendarDateFromParts, CountsOnFromTheFirstOfTheMonth) {
    const PartsRow& row = GetParam();
    expectDate(CalendarDate(row.parts.day, row.parts.month, row.parts.year), row.expected,
               row.dayOfYear);
}

// Day 31 of February 1995 is 1 February plus 30 days. February then has 28 days, so it lands on 3
// March; in 1996 it has 29, giving 2 March. Day 0 is the last day of the month before, and
// negative days go further back: -30 of January 2000 is 31 days before 1 January, which is 1
// December 1999. Month -11 of 1996 is twelve months before January 1996, which is January 1995.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalendarDateFromParts,
    ::testing::Values(PartsRow{"FirstOfMarchLeap", {1, 3, 1996}, {1, 3, 1996}, 61},
                      PartsRow{"LeapDayOf2000", {29, 2, 2000}, {29, 2, 2000}, 60},
                      PartsRow{"LeapDayOf1900DoesNotExist", {29, 2, 1900}, {1, 3, 1900}, 60},
                      PartsRow{"Feb29CommonYear", {29, 2, 1995}, {1, 3, 1995}, 60},
                      PartsRow{"Feb31CommonYear", {31, 2, 1995}, {3, 3, 1995}, 62},
                      PartsRow{"Feb31LeapYear", {31, 2, 1996}, {2, 3, 1996}, 62},
                      PartsRow{"Apr31", {31, 4, 2013}, {1, 5, 2013}, 121},
                      PartsRow{"Day0IsLastOfMonthBefore", {0, 4, 2013}, {31, 3, 2013}, 90},
                      PartsRow{"Day0OfMarchLeap", {0, 3, 1996}, {29, 2, 1996}, 60},
                      PartsRow{"Day0OfJanuary", {0, 1, 1996}, {31, 12, 1995}, 365},
                      PartsRow{"NegativeDay", {-1, 3, 1996}, {28, 2, 1996}, 59},
                      PartsRow{"NegativeDayAcrossYear", {-30, 1, 2000}, {1, 12, 1999}, 335},
                      PartsRow{"Dec32", {32, 12, 1996}, {1, 1, 1997}, 1},
                      PartsRow{"Day366OfLeapJanuary", {366, 1, 1996}, {31, 12, 1996}, 366},
                      PartsRow{"Day367OfLeapJanuary", {367, 1, 1996}, {1, 1, 1997}, 1},
                      PartsRow{"Month13IsNextJanuary", {1, 13, 1996}, {1, 1, 1997}, 1},
                      PartsRow{"Month0IsDecemberBefore", {31, 0, 1996}, {31, 12, 1995}, 365},
                      PartsRow{"MonthMinus11", {1, -11, 1996}, {1, 1, 1995}, 1}),
    rows::byName);

// ---- Building from a year and a day of the year counts on from 1 January.

struct YearDayRow : rows::Named {
    int year;
    int dayOfYear;
    Ymd expected;
    int expectedDayOfYear;
};

class CalendarDateFromYearDay : public ::testing::TestWithParam<YearDayRow> {};

TEST_P(CalendarDateFromYearDay, CountsOnFromNewYear) {
    const YearDayRow& row = GetParam();
    expectDate(CalendarDate(row.year, row.dayOfYear), row.expected, row.expectedDayOfYear);
}

// Day 0 is 31 December of the year before, so -364 in 1996 is 1 January 1995. Day 1000 of 2000
// passes the 366 days of 2000 and the 365 of 2001, landing on day 269 of 2002, which is 26
// September.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalendarDateFromYearDay,
    ::testing::Values(YearDayRow{"Day1", 1996, 1, {1, 1, 1996}, 1},
                      YearDayRow{"Day60Leap", 1996, 60, {29, 2, 1996}, 60},
                      YearDayRow{"Day60Common", 1995, 60, {1, 3, 1995}, 60},
                      YearDayRow{"Day366Leap", 1996, 366, {31, 12, 1996}, 366},
                      YearDayRow{"Day366Common", 1995, 366, {1, 1, 1996}, 1},
                      YearDayRow{"Day0", 1996, 0, {31, 12, 1995}, 365},
                      YearDayRow{"Day0AfterLeapYear", 1997, 0, {31, 12, 1996}, 366},
                      YearDayRow{"NegativeOneYearBack", 1996, -364, {1, 1, 1995}, 1},
                      YearDayRow{"NegativeOverYears", 1996, -999, {6, 4, 1993}, 96},
                      YearDayRow{"Day1000", 2000, 1000, {26, 9, 2002}, 269}),
    rows::byName);

// ---- Day of the week.

struct WeekdayRow : rows::Named {
    Ymd date;
    int dayOfWeek; // 0 = Monday
};

class CalendarDateWeekday : public ::testing::TestWithParam<WeekdayRow> {};

TEST_P(CalendarDateWeekday, KnownDays) {
    const WeekdayRow& row = GetParam();
    EXPECT_EQ(CalendarDate(row.date.day, row.date.month, row.date.year).dayOfWeek(), row.dayOfWeek);
}

// 1 January 1970 is a Thursday, which is 3 with Monday as 0. 31 February 1995 is checked as the 3
// March it becomes, a Friday.
INSTANTIATE_TEST_SUITE_P(Rows, CalendarDateWeekday,
                         ::testing::Values(WeekdayRow{"Epoch1970Thursday", {1, 1, 1970}, 3},
                                           WeekdayRow{"DayBeforeEpochWednesday", {31, 12, 1969}, 2},
                                           WeekdayRow{"Monday7Oct1996", {7, 10, 1996}, 0},
                                           WeekdayRow{"Saturday6Apr1996", {6, 4, 1996}, 5},
                                           WeekdayRow{"Sunday7Apr1996", {7, 4, 1996}, 6},
                                           WeekdayRow{"Saturday1Jan1583", {1, 1, 1583}, 5},
                                           WeekdayRow{"Tuesday29Feb1600", {29, 2, 1600}, 1},
                                           WeekdayRow{"Feb31CountsAsMarch3", {31, 2, 1995}, 4}),
                         rows::byName);

// Every day of two whole 400-year cycles, walked day by day with the month lengths of the leap
// rule, before and after the class's epoch: the fields, the day of the year, both constructions
// and the day of the week against Zeller's congruence.
TEST(CalendarDateCycle, EveryDayOfTwoGregorianCycles) {
    // Years 1600 to 2399 form two whole 400-year cycles, so every case of the leap rule comes up.
    for (int year = 1600; year < 2400; ++year) {
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= reference::daysInMonth(month, year); ++day) {
                ++dayOfYear;
                const CalendarDate date(day, month, year);
                // ASSERT ends the walk at the first wrong day instead of reporting on the rest of
                // nearly 300,000 days.
                ASSERT_EQ(date.dayOfMonth(), day) << day << "." << month << "." << year;
                ASSERT_EQ(date.monthOfYear(), month) << day << "." << month << "." << year;
                ASSERT_EQ(date.year(), year) << day << "." << month << "." << year;
                ASSERT_EQ(date.dayOfYear(), dayOfYear) << day << "." << month << "." << year;
                ASSERT_EQ(date.dayOfWeek(), reference::dayOfWeekFromMonday(day, month, year))
                    << day << "." << month << "." << year;
                ASSERT_EQ(CalendarDate(year, dayOfYear), date)
                    << day << "." << month << "." << year;
            }
        }
        // Checks the walk itself: the reference month lengths must add up to the length of the
        // year.
        ASSERT_EQ(dayOfYear, reference::isLeap(year) ? 366 : 365);
    }
}

// ---- Today comes from the clock.

class CalendarDateToday : public ::testing::Test {
protected:
    // Puts the real clock back so the set time does not carry into later tests.
    void TearDown() override { platform::testing::useRealClock(); }
};

TEST_F(CalendarDateToday, IsTheClocksDate) {
    // This is one second before midnight on a leap day, so advancing one second must cross into 1
    // March.
    platform::testing::setLocalTime(29, 2, 1996, 23, 59, 59);
    EXPECT_EQ(CalendarDate::today(), CalendarDate(29, 2, 1996));
    platform::testing::advanceLocalTime(1);
    EXPECT_EQ(CalendarDate::today(), CalendarDate(1, 3, 1996));
}

} // namespace
