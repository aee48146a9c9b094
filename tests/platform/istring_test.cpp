/*
 * Checks how IString turns numbers into text, slices it and joins it. Doubles are formatted like
 * printf's %g at precision 15, so at most 15 significant digits appear, trailing zeros are
 * dropped, and exponent form is used outside the fixed range. Integers of every width come out as
 * plain decimal, subString counts from 1 and clips what lies beyond the end, and + and += accept
 * IString and C strings on either side. Most cases are named parameter rows, one test per row.
 */
#include "IString.h"
#include "NamedRow.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The numbers behind the meter's two rate texts, one row per unit length of the tariff: the
// seconds per unit, and the price per minute as double arithmetic leaves it (written with 17
// significant digits, so each literal is exactly that double).
struct RateRow : rows::Named {
    double secondsPerUnit;
    const char* secondsPerUnitText;
    // Each literal has 17 significant digits, so it is exactly the double that the arithmetic
    // produces.
    double dmPerMinute;
    const char* dmPerMinuteText; // all 15 significant digits
};

class RateTexts : public testing::TestWithParam<RateRow> {};

// Rounding to 15 digits and dropping trailing zeros turns 0.029999999999999999 into
// 0.0300000000000000 and then into "0.03". The value 0.27692307692307688 keeps 276923076923076,
// and its next digit 8 rounds it up to "0.276923076923077".
TEST_P(RateTexts, FifteenSignificantDigitsWithoutTrailingZeros) {
    const RateRow& row = GetParam();
    EXPECT_EQ(IString(row.secondsPerUnit).str(), row.secondsPerUnitText);
    EXPECT_EQ(IString(row.dmPerMinute).str(), row.dmPerMinuteText);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTariffUnitLength, RateTexts,
    testing::Values(RateRow{"t2400", 240, "240", 0.029999999999999999, "0.03"},
                    RateRow{"t1500", 150, "150", 0.048000000000000001, "0.048"},
                    RateRow{"t1200", 120, "120", 0.059999999999999998, "0.06"},
                    RateRow{"t900", 90, "90", 0.079999999999999988, "0.08"},
                    RateRow{"t600", 60, "60", 0.12, "0.12"},
                    RateRow{"t450", 45, "45", 0.15999999999999998, "0.16"},
                    RateRow{"t300", 30, "30", 0.23999999999999999, "0.24"},
                    RateRow{"t260", 26, "26", 0.27692307692307688, "0.276923076923077"},
                    RateRow{"t250", 25, "25", 0.28799999999999998, "0.288"},
                    RateRow{"t215", 21.5, "21.5", 0.33488372093023255, "0.334883720930233"},
                    RateRow{"t200", 20, "20", 0.35999999999999999, "0.36"},
                    RateRow{"t135", 13.5, "13.5", 0.53333333333333333, "0.533333333333333"},
                    RateRow{"t125", 12.5, "12.5", 0.57599999999999996, "0.576"},
                    RateRow{"t120", 12, "12", 0.59999999999999998, "0.6"},
                    RateRow{"t115", 11.5, "11.5", 0.62608695652173907, "0.626086956521739"}),
    rows::byName);

struct DoubleRow : rows::Named {
    double value;
    const char* text;
};

class DoubleText : public testing::TestWithParam<DoubleRow> {};

// %g switches to exponent form when the decimal exponent is below -4 or at least the precision of
// 15. So 0.0001 (exponent -4) stays fixed, 0.00001 becomes 1e-05, and a 16-digit whole number
// becomes 1.23456789012346e+15.
TEST_P(DoubleText, MatchesPercentGWithPrecision15) {
    EXPECT_EQ(IString(GetParam().value).str(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DoubleText,
    testing::Values(DoubleRow{"zero", 0.0, "0"}, DoubleRow{"negative", -2.5, "-2.5"},
                    DoubleRow{"roundsSixteenthDigit", 2.0 / 3.0, "0.666666666666667"},
                    DoubleRow{"smallStaysFixed", 0.0001, "0.0001"},
                    DoubleRow{"smallerGoesExponent", 0.00001, "1e-05"},
                    DoubleRow{"fifteenDigitsStayFixed", 123456789012345.0, "123456789012345"},
                    DoubleRow{"sixteenDigitsGoExponent", 1234567890123456.0,
                              "1.23456789012346e+15"},
                    DoubleRow{"wholeLargeNumber", 1e20, "1e+20"}),
    rows::byName);

TEST(IStringNumbers, IntegersArePlainDecimal) {
    EXPECT_EQ(IString(0).str(), "0");
    EXPECT_EQ(IString(-7).str(), "-7");
    // The extremes are compared against std::to_string, so the test holds whatever width long has
    // on the platform.
    EXPECT_EQ(IString(LONG_MIN).str(), std::to_string(LONG_MIN));
    EXPECT_EQ(IString(4294967295u).str(), "4294967295");
    EXPECT_EQ(IString(ULONG_MAX).str(), std::to_string(ULONG_MAX));
    EXPECT_EQ(IString(100L).str(), "100");
}

struct SubRow : rows::Named {
    const char* text;
    // start counts from 1, and length is the largest number of characters to take.
    unsigned start, length;
    const char* expected;
};

class SubString : public testing::TestWithParam<SubRow> {};

TEST_P(SubString, CountsFromOneAndLeavesOffWhatLiesBeyond) {
    const SubRow& row = GetParam();
    // A slice that runs past the end is cut at the last character, so "abcdef" from 5 for 10 gives
    // "ef". A start past the end, a zero length or an empty text gives "".
    EXPECT_EQ(IString(row.text).subString(row.start, row.length).str(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, SubString,
                         testing::Values(SubRow{"firstFive", "0.334883720930233", 1, 5, "0.334"},
                                         SubRow{"exactlyWhole", "0.276", 1, 5, "0.276"},
                                         SubRow{"shorterThanLength", "0.6", 1, 5, "0.6"},
                                         SubRow{"fromTheMiddle", "abcdef", 3, 2, "cd"},
                                         SubRow{"runsPastTheEnd", "abcdef", 5, 10, "ef"},
                                         SubRow{"lastCharacter", "abcdef", 6, 1, "f"},
                                         SubRow{"justBeyondTheEnd", "abcdef", 7, 1, ""},
                                         SubRow{"farBeyondTheEnd", "abcdef", 100, 3, ""},
                                         SubRow{"zeroLength", "abcdef", 2, 0, ""},
                                         SubRow{"emptyText", "", 1, 5, ""}),
                         rows::byName);

TEST(IStringConcatenation, JoinsInEveryOperandOrder) {
    IString minutes("01");
    // A chain mixing IString and C-string operands builds left to right. A C string on the left
    // also works, and "0" + IString(7) gives "07".
    EXPECT_EQ((IString("00") + ":" + minutes + ":" + IString("30")).str(), "00:01:30");
    EXPECT_EQ(("0" + IString(7)).str(), "07");
    IString text("12");
    text += IString(".");
    text += "08";
    EXPECT_EQ(text.str(), "12.08");
    // length() counts the five characters of "12.08" after two appends, one of an IString and one
    // of a C string.
    EXPECT_EQ(text.length(), 5u);
}

} // namespace
