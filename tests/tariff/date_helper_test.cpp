#include "DateHelper.h"
#include "NamedRow.h"
#include "ReferenceCalendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct DayOfYearRow : rows::Named {
    int day;
    int month;
    int year;
    int expected;
};

class DayOfYear : public ::testing::TestWithParam<DayOfYearRow> {};

TEST_P(DayOfYear, Rows) {
    const DayOfYearRow& row = GetParam();
    EXPECT_EQ(DateHelper().dayOfYear(row.day, row.month, row.year), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Calendar, DayOfYear,
                         ::testing::Values(DayOfYearRow{"NewYear1996", 1, 1, 1996, 1},
                                           DayOfYearRow{"NewYear1995", 1, 1, 1995, 1},
                                           DayOfYearRow{"NewYearsEveCommon", 31, 12, 1995, 365},
                                           DayOfYearRow{"NewYearsEveLeap", 31, 12, 1996, 366},
                                           DayOfYearRow{"FirstOfMarchCommon", 1, 3, 1995, 60},
                                           DayOfYearRow{"FirstOfMarchLeap", 1, 3, 1996, 61},
                                           DayOfYearRow{"FirstOfMarch1900NotLeap", 1, 3, 1900, 60},
                                           DayOfYearRow{"FirstOfMarch2000Leap", 1, 3, 2000, 61},
                                           DayOfYearRow{"GermanUnityDay1996", 3, 10, 1996, 277}),
                         rows::byName);

// A day beyond its month runs on; day 0 and below run back; the result is counted in the year
// the date lands in.
INSTANTIATE_TEST_SUITE_P(ImpossibleDays, DayOfYear,
                         ::testing::Values(DayOfYearRow{"Feb29CommonIsMar1", 29, 2, 1995, 60},
                                           DayOfYearRow{"Feb31Common", 31, 2, 1995, 62},
                                           DayOfYearRow{"Feb31Leap", 31, 2, 1996, 62},
                                           DayOfYearRow{"Feb31Century", 31, 2, 1900, 62},
                                           DayOfYearRow{"Feb31Leap2000", 31, 2, 2000, 62},
                                           DayOfYearRow{"Apr0IsMar31", 0, 4, 2013, 90},
                                           DayOfYearRow{"Dec32IsNextNewYear", 32, 12, 1996, 1},
                                           DayOfYearRow{"Jan0IsOldYearsEve", 0, 1, 1996, 365},
                                           DayOfYearRow{"Jan0AfterLeapYear", 0, 1, 1997, 366},
                                           DayOfYearRow{"NegativeDay", -1, 3, 1996, 59},
                                           DayOfYearRow{"Jan400", 400, 1, 1995, 35}),
                         rows::byName);

// No month outside 1 to 12 is counted on, not even where doing so would land on a real date
// of the year.
INSTANTIATE_TEST_SUITE_P(MonthsOutside, DayOfYear,
                         ::testing::Values(DayOfYearRow{"Month0Day1", 1, 0, 1996, 0},
                                           DayOfYearRow{"Month0Day31", 31, 0, 1996, 0},
                                           DayOfYearRow{"Month0DayRunningIntoApril", 129, 0, 1996,
                                                        0},
                                           DayOfYearRow{"Month13Day1", 1, 13, 1996, 0},
                                           DayOfYearRow{"Month13DayRunningBack", -268, 13, 1996, 0},
                                           DayOfYearRow{"MonthMinus1", 15, -1, 2000, 0},
                                           DayOfYearRow{"Month100", 1, 100, 2000, 0},
                                           DayOfYearRow{"Month0Day0", 0, 0, 2000, 0}),
                         rows::byName);

// Over one whole 400-year cycle: every real date gives the running count of days from 1
// January; the day after a month's last runs on to the next month's first (to 1 in December),
// and day 0 runs back to the month before's last (to the previous year's length in January).
TEST(DayOfYearCycle, CountsEveryDayAndRunsOverBothMonthEnds) {
    for (int year = 2000; year < 2400; ++year) {
        int count = 0;
        for (int month = 1; month <= 12; ++month) {
            const int length = reference::daysInMonth(month, year);
            ASSERT_EQ(DateHelper().dayOfYear(0, month, year),
                      month == 1 ? (reference::isLeap(year - 1) ? 366 : 365) : count)
                << "0." << month << "." << year;
            for (int day = 1; day <= length; ++day) {
                ++count;
                ASSERT_EQ(DateHelper().dayOfYear(day, month, year), count)
                    << day << "." << month << "." << year;
            }
            ASSERT_EQ(DateHelper().dayOfYear(length + 1, month, year), month == 12 ? 1 : count + 1)
                << length + 1 << "." << month << "." << year;
        }
    }
}

} // namespace
