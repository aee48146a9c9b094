/*
 * Checks the texts formatValueTexts builds for the meter: the unit length and price per minute
 * derived from a unit length in tenths of a second, and the duration, the countdown of the current
 * unit and the cost. The parameterised suites read their rows from tables and name each case after
 * its row through rows::byName.
 */
#include "NamedRow.h"
#include "ValueTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One-digit values get a leading zero, and longer values get one too, so 100 becomes "0100" rather
// than staying "100".
TEST(TwoDigits, PutsOneZeroInFrontOfEveryTextNotTwoLong) {
    struct Row {
        long value;
        const char* text;
    };
    for (const Row& row : {Row{0, "00"}, Row{7, "07"}, Row{10, "10"}, Row{42, "42"}, Row{99, "99"},
                           Row{100, "0100"}, Row{12345, "012345"}})
        EXPECT_EQ(twoDigits(row.value).str(), row.text) << row.value;
}

// Every unit length of the tariff tables: the seconds per unit exactly, the price per minute
// cut after five characters without rounding.
struct RateRow : rows::Named {
    // 215 tenths stand for 21.5 s.
    UnitTenths tenths;
    const char* secondsPerUnit;
    // In the exact rows, price times tenths is always 72, so T260's 72 / 260 = 0.2769… is cut to
    // "0.276" and not rounded to "0.277".
    const char* dmPerMinute;
};

class RateTexts : public ::testing::TestWithParam<RateRow> {};

TEST_P(RateTexts, ShowTheUnitLengthAndThePricePerMinute) {
    // The counters are zero, since only the two rate texts are compared here.
    const ValueTexts texts = formatValueTexts(0, 0, 0, GetParam().tenths);
    EXPECT_EQ(texts.secondsPerUnit.str(), GetParam().secondsPerUnit);
    EXPECT_EQ(texts.dmPerMinute.str(), GetParam().dmPerMinute);
}

INSTANTIATE_TEST_SUITE_P(
    TariffLengths, RateTexts,
    ::testing::Values(RateRow{"T2400", 2400, "240", "0.03"}, RateRow{"T1500", 1500, "150", "0.048"},
                      RateRow{"T1200", 1200, "120", "0.06"}, RateRow{"T900", 900, "90", "0.08"},
                      RateRow{"T600", 600, "60", "0.12"}, RateRow{"T450", 450, "45", "0.16"},
                      RateRow{"T300", 300, "30", "0.24"}, RateRow{"T260", 260, "26", "0.276"},
                      RateRow{"T250", 250, "25", "0.288"}, RateRow{"T215", 215, "21.5", "0.334"},
                      RateRow{"T200", 200, "20", "0.36"}, RateRow{"T135", 135, "13.5", "0.533"},
                      RateRow{"T125", 125, "12.5", "0.576"}, RateRow{"T120", 120, "12", "0.6"},
                      RateRow{"T115", 115, "11.5", "0.626"}),
    rows::byName);

struct CounterRow : rows::Named {
    std::uint32_t durationSeconds;
    std::int32_t secondsLeftInUnit;
    Pfennig costPfennig;
    // Hours are padded as twoDigits pads and are not wrapped at a day: 86400 s gives "24:00:00"
    // and 360000 s gives "0100:00:00". A cost of 1236 pfennig gives "12.36".
    const char* duration;
    const char* unitLeft;
    const char* cost;
};

class CounterTexts : public ::testing::TestWithParam<CounterRow> {};

TEST_P(CounterTexts, ShowDurationCountdownAndCost) {
    const CounterRow& row = GetParam();
    // The unit length is fixed at 900 because these rows do not vary it.
    const ValueTexts texts =
        formatValueTexts(row.durationSeconds, row.secondsLeftInUnit, row.costPfennig, 900);
    EXPECT_EQ(texts.duration.str(), row.duration);
    EXPECT_EQ(texts.unitLeft.str(), row.unitLeft);
    EXPECT_EQ(texts.cost.str(), row.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, CounterTexts,
    ::testing::Values(CounterRow{"Reset", 0, 0, 0, "00:00:00", "00:00", "0.00"},
                      CounterRow{"FirstTickOf90s", 1, 89, 12, "00:00:01", "01:29", "0.12"},
                      CounterRow{"MinuteAndSeconds", 75, 21, 108, "00:01:15", "00:21", "1.08"},
                      CounterRow{"LastSecondOfHour", 3599, 90, 500, "00:59:59", "01:30", "5.00"},
                      CounterRow{"OneHour", 3600, 240, 1236, "01:00:00", "04:00", "12.36"},
                      CounterRow{"AllParts", 3661, 1, 12, "01:01:01", "00:01", "0.12"},
                      CounterRow{"HoursPass24", 86400, 30, 24, "24:00:00", "00:30", "0.24"},
                      CounterRow{"HundredHours", 100 * 3600, 59, 100000, "0100:00:00", "00:59",
                                 "1000.00"}),
    rows::byName);

} // namespace
