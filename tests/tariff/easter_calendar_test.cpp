/*
 * Checks EasterCalendar's day-of-year results and its yes-or-no date predicates for Easter Sunday,
 * Easter Monday, Whit Sunday and Whit Monday. It uses hand-picked rows first and then compares
 * against reference::easterDayOfYear over long runs of years. Each row's first value fills
 * rows::Named, and rows::byName turns it into the test name. ask maps a Feast to the matching
 * predicate so one table can drive all four. A fresh EasterCalendar is built for every call, so no
 * row depends on an object left by another.
 */
#include "EasterCalendar.h"
#include "NamedRow.h"
#include "ReferenceCalendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// ---- Easter Sunday

struct EasterRow : rows::Named {
    int year;
    // Counted from 1 on 1 January: 7 April 1996 is 31 + 29 + 31 + 7 = 98, with 29 days in February
    // of the leap year 1996.
    int dayOfYear;
};

class EasterSunday : public ::testing::TestWithParam<EasterRow> {};

TEST_P(EasterSunday, DayOfYear) {
    const EasterRow& row = GetParam();
    EXPECT_EQ(EasterCalendar().easterDayOfYear(row.year), row.dayOfYear);
}

// The last four rows pin both ends of Easter's range. In a common year 22 March is 31 + 28 + 22 =
// 81 and 25 April is 31 + 28 + 31 + 25 = 115.
INSTANTIATE_TEST_SUITE_P(Years, EasterSunday,
                         ::testing::Values(EasterRow{"Y1996April7", 1996, 98},
                                           EasterRow{"Y2000April23", 2000, 114},
                                           EasterRow{"Y2024March31", 2024, 91},
                                           EasterRow{"Y2025April20", 2025, 110},
                                           EasterRow{"Y2285March22Earliest", 2285, 81},
                                           EasterRow{"Y2038April25Latest", 2038, 115},
                                           EasterRow{"Y1818March22Earliest", 1818, 81},
                                           EasterRow{"Y1943April25Latest", 1943, 115}),
                         rows::byName);

TEST(EasterSundayAllYears, AgreesWithGaussFrom1583To4099) {
    // Each year of the span is checked. ASSERT_EQ ends the test at the first disagreement and
    // streams the year that failed.
    for (int year = 1583; year <= 4099; ++year) {
        const int expected = reference::easterDayOfYear(year);
        ASSERT_EQ(EasterCalendar().easterDayOfYear(year), expected) << year;
    }
}

// ---- Days after Easter

struct AfterEasterRow : rows::Named {
    int year;
    // Expected values are Easter Sunday's day of year plus 1, 49 and 50: Easter 1996 is 98, giving
    // 99, 147 and 148.
    int easterMonday;
    int whitSunday;
    int whitMonday;
};

class DaysAfterEaster : public ::testing::TestWithParam<AfterEasterRow> {};

TEST_P(DaysAfterEaster, DayOfYear) {
    const AfterEasterRow& row = GetParam();
    EXPECT_EQ(EasterCalendar().easterMondayDayOfYear(row.year), row.easterMonday);
    EXPECT_EQ(EasterCalendar().whitSundayDayOfYear(row.year), row.whitSunday);
    EXPECT_EQ(EasterCalendar().whitMondayDayOfYear(row.year), row.whitMonday);
}

INSTANTIATE_TEST_SUITE_P(
    Years, DaysAfterEaster,
    ::testing::Values(AfterEasterRow{"Y1996", 1996, 99, 147, 148},
                      AfterEasterRow{"Y2000WhitMondayJune12", 2000, 115, 163, 164},
                      AfterEasterRow{"Y2038WhitMondayJune14", 2038, 116, 164, 165},
                      AfterEasterRow{"Y2285EarliestEaster", 2285, 82, 130, 131}),
    rows::byName);

// ---- Date tests

enum class Feast { EasterSunday, EasterMonday, WhitSunday, WhitMonday };

// Sends the date to the predicate named by the Feast and returns its answer as an int, so rows
// compare against 1 or 0.
int ask(Feast feast, int day, int month, int year) {
    switch (feast) {
    case Feast::EasterSunday:
        return EasterCalendar().isEasterSunday(day, month, year);
    case Feast::EasterMonday:
        return EasterCalendar().isEasterMonday(day, month, year);
    case Feast::WhitSunday:
        return EasterCalendar().isWhitSunday(day, month, year);
    case Feast::WhitMonday:
        return EasterCalendar().isWhitMonday(day, month, year);
    }
    // Reached only by a value outside the four enumerators. -1 equals neither 0 nor 1, so such a
    // row fails.
    return -1;
}

struct DateTestRow : rows::Named {
    Feast feast;
    int day;
    int month;
    int year;
    int expected;
};

class DateTest : public ::testing::TestWithParam<DateTestRow> {};

TEST_P(DateTest, Rows) {
    const DateTestRow& row = GetParam();
    EXPECT_EQ(ask(row.feast, row.day, row.month, row.year), row.expected);
}

// Negative rows sit one day either side of a feast. 8 April 1997 shows that the year takes part in
// the match, since that date is Easter Monday in 1996.
INSTANTIATE_TEST_SUITE_P(
    Feasts, DateTest,
    ::testing::Values(
        DateTestRow{"EasterSunday1996", Feast::EasterSunday, 7, 4, 1996, 1},
        DateTestRow{"EasterMonday1996", Feast::EasterMonday, 8, 4, 1996, 1},
        DateTestRow{"WhitSunday1996", Feast::WhitSunday, 26, 5, 1996, 1},
        DateTestRow{"WhitMonday1996", Feast::WhitMonday, 27, 5, 1996, 1},
        DateTestRow{"EasterSaturdayIsNotEasterSunday", Feast::EasterSunday, 6, 4, 1996, 0},
        DateTestRow{"EasterSundayIsNotEasterMonday", Feast::EasterMonday, 7, 4, 1996, 0},
        DateTestRow{"EasterTuesdayIsNotEasterMonday", Feast::EasterMonday, 9, 4, 1996, 0},
        DateTestRow{"WhitMondayIsNotWhitSunday", Feast::WhitSunday, 27, 5, 1996, 0},
        DateTestRow{"WhitTuesdayIsNotWhitMonday", Feast::WhitMonday, 28, 5, 1996, 0},
        DateTestRow{"SameDateOtherYear", Feast::EasterMonday, 8, 4, 1997, 0},
        DateTestRow{"EasterMonday2025", Feast::EasterMonday, 21, 4, 2025, 1},
        DateTestRow{"WhitMonday2025", Feast::WhitMonday, 9, 6, 2025, 1},
        DateTestRow{"WhitMondayInJune2000", Feast::WhitMonday, 12, 6, 2000, 1},
        DateTestRow{"WhitMondayInJune2038", Feast::WhitMonday, 14, 6, 2038, 1},
        DateTestRow{"WhitSundayInJune2038", Feast::WhitSunday, 13, 6, 2038, 1},
        DateTestRow{"EarliestEasterSunday2285", Feast::EasterSunday, 22, 3, 2285, 1},
        DateTestRow{"LatestEasterMonday2038", Feast::EasterMonday, 26, 4, 2038, 1}),
    rows::byName);

// An impossible day counts as the date it runs on to; a month outside 1 to 12 never matches,
// not even with a day that counted on from that month would reach the feast.
INSTANTIATE_TEST_SUITE_P(
    OddDates, DateTest,
    ::testing::Values(DateTestRow{"Mar32IsEasterMonday2024", Feast::EasterMonday, 32, 3, 2024, 1},
                      DateTestRow{"Apr0IsEasterSunday2024", Feast::EasterSunday, 0, 4, 2024, 1},
                      DateTestRow{"May43IsWhitMonday2000", Feast::WhitMonday, 43, 5, 2000, 1},
                      DateTestRow{"Month0EasterSunday", Feast::EasterSunday, 129, 0, 1996, 0},
                      DateTestRow{"Month0EasterMonday", Feast::EasterMonday, 130, 0, 1996, 0},
                      DateTestRow{"Month13EasterSunday", Feast::EasterSunday, -268, 13, 1996, 0},
                      DateTestRow{"Month13WhitSunday", Feast::WhitSunday, -219, 13, 1996, 0},
                      DateTestRow{"Month0WhitMonday", Feast::WhitMonday, 1, 0, 1996, 0},
                      DateTestRow{"MonthMinus1EasterMonday", Feast::EasterMonday, 8, -1, 1996, 0}),
    rows::byName);

// Over six decades, each date test says 1 on exactly one day of the year: Easter Sunday by
// Gauss's formula plus 0, 1, 49 or 50 days, counted with the month lengths of the leap rule.
TEST(DateTestAllDays, EachFeastOnExactlyItsDay) {
    // Easter Monday is the day after Easter Sunday; Whit Sunday and Whit Monday follow seven weeks
    // on, at 49 and 50 days.
    const struct {
        Feast feast;
        int daysAfterEaster;
    } feasts[] = {{Feast::EasterSunday, 0},
                  {Feast::EasterMonday, 1},
                  {Feast::WhitSunday, 49},
                  {Feast::WhitMonday, 50}};
    for (int year = 1990; year < 2050; ++year) {
        const int easter = reference::easterDayOfYear(year);
        // count is the 1-based day of the year, raised before the comparison so that 1 January is
        // 1 and 7 April 1996 reaches 98. This is the same numbering reference::easterDayOfYear
        // uses.
        int count = 0;
        for (int month = 1; month <= 12; ++month) {
            // reference::daysInMonth supplies the month lengths, so 29 February is asked only in
            // leap years and every real date is asked once.
            for (int day = 1; day <= reference::daysInMonth(month, year); ++day) {
                ++count;
                for (const auto& f : feasts) {
                    // All four predicates are asked on each date. Only a feast whose offset lands
                    // on count may answer 1, so answering 1 on two days, or on none, fails.
                    ASSERT_EQ(ask(f.feast, day, month, year),
                              count == easter + f.daysAfterEaster ? 1 : 0)
                        << day << "." << month << "." << year << " feast "
                        << static_cast<int>(f.feast);
                }
            }
        }
    }
}

} // namespace
