#include "IString.h"
#include "NamedRow.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The two rate texts of the meter, built the way the meter builds them: the unit length goes
// through single precision, the arithmetic runs in double precision.
struct RateRow : rows::Named {
    unsigned unitTenths;
    const char* secondsPerUnit;
    const char* dmPerMinute; // all 15 significant digits
};

class RateTexts : public testing::TestWithParam<RateRow> {};

TEST_P(RateTexts, FifteenSignificantDigitsWithoutTrailingZeros) {
    const RateRow& row = GetParam();
    float u = static_cast<float>(row.unitTenths);
    EXPECT_EQ(IString(u / 10.0).str(), row.secondsPerUnit);
    EXPECT_EQ(IString(600.0f / static_cast<double>(u) * 0.12).str(), row.dmPerMinute);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTariffUnitLength, RateTexts,
    testing::Values(
        RateRow{"t2400", 2400, "240", "0.03"}, RateRow{"t1500", 1500, "150", "0.048"},
        RateRow{"t1200", 1200, "120", "0.06"}, RateRow{"t900", 900, "90", "0.08"},
        RateRow{"t600", 600, "60", "0.12"}, RateRow{"t450", 450, "45", "0.16"},
        RateRow{"t300", 300, "30", "0.24"}, RateRow{"t260", 260, "26", "0.276923076923077"},
        RateRow{"t250", 250, "25", "0.288"}, RateRow{"t215", 215, "21.5", "0.334883720930233"},
        RateRow{"t200", 200, "20", "0.36"}, RateRow{"t135", 135, "13.5", "0.533333333333333"},
        RateRow{"t125", 125, "12.5", "0.576"}, RateRow{"t120", 120, "12", "0.6"},
        RateRow{"t115", 115, "11.5", "0.626086956521739"}),
    rows::byName);

struct DoubleRow : rows::Named {
    double value;
    const char* text;
};

class DoubleText : public testing::TestWithParam<DoubleRow> {};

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
    EXPECT_EQ(IString(LONG_MIN).str(), std::to_string(LONG_MIN));
    EXPECT_EQ(IString(4294967295u).str(), "4294967295");
    EXPECT_EQ(IString(ULONG_MAX).str(), std::to_string(ULONG_MAX));
    EXPECT_EQ(IString(100L).str(), "100");
}

struct SubRow : rows::Named {
    const char* text;
    unsigned start, length;
    const char* expected;
};

class SubString : public testing::TestWithParam<SubRow> {};

TEST_P(SubString, CountsFromOneAndLeavesOffWhatLiesBeyond) {
    const SubRow& row = GetParam();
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
    EXPECT_EQ((IString("00") + ":" + minutes + ":" + IString("30")).str(), "00:01:30");
    EXPECT_EQ(("0" + IString(7)).str(), "07");
    IString text("12");
    text += IString(".");
    text += "08";
    EXPECT_EQ(text.str(), "12.08");
    EXPECT_EQ(text.length(), 5u);
}

} // namespace
