/*
 * Tests Tariff's working-day rule and its unit length per zone, with the local date and time
 * supplied by the platform::testing clock seam. isWorkingDay is checked on listed holidays,
 * weekends and near misses, then swept day by day against a rule rebuilt from
 * reference::easterDayOfYear and the weekday. tenthsPerUnit is checked at band edges in every
 * zone, on worked examples, and while the faked clock moves on between Tariff's readings. Each
 * clock test sets the time before building a Tariff, and ClockTest's TearDown restores the real
 * clock.
 */
#include "NamedRow.h"
#include "ReferenceCalendar.h"
#include "Tariff.h"
#include "TestClock.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

namespace {

namespace seam = platform::testing;

// Fields follow the day, month, year order that isWorkingDay and setLocalTime take.
struct Ymd {
    int day;
    int month;
    int year;
};

// ---- Working days

struct WorkingDayRow : rows::Named {
    Ymd date;
    int expected;
};

class WorkingDay : public ::testing::TestWithParam<WorkingDayRow> {};

TEST_P(WorkingDay, Rows) {
    const WorkingDayRow& row = GetParam();
    EXPECT_EQ(Tariff().isWorkingDay(row.date.day, row.date.month, row.date.year), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Holidays, WorkingDay,
    ::testing::Values(WorkingDayRow{"NewYearMonday1996", {1, 1, 1996}, 0},
                      WorkingDayRow{"NewYearWednesday1997", {1, 1, 1997}, 0},
                      WorkingDayRow{"EpiphanyMonday1997", {6, 1, 1997}, 0},
                      WorkingDayRow{"MayDayWednesday1996", {1, 5, 1996}, 0},
                      WorkingDayRow{"MayDayThursday1997", {1, 5, 1997}, 0},
                      WorkingDayRow{"EasterMonday1996", {8, 4, 1996}, 0},
                      WorkingDayRow{"EasterMonday1997", {31, 3, 1997}, 0},
                      WorkingDayRow{"EasterMonday2025", {21, 4, 2025}, 0},
                      WorkingDayRow{"WhitMonday1996", {27, 5, 1996}, 0},
                      WorkingDayRow{"WhitMonday2025", {9, 6, 2025}, 0},
                      WorkingDayRow{"WhitMondayJune2000", {12, 6, 2000}, 0},
                      WorkingDayRow{"UnityDayThursday1996", {3, 10, 1996}, 0},
                      WorkingDayRow{"ChristmasEveTuesday1996", {24, 12, 1996}, 0},
                      WorkingDayRow{"ChristmasDayWednesday1996", {25, 12, 1996}, 0},
                      WorkingDayRow{"BoxingDayThursday1996", {26, 12, 1996}, 0},
                      WorkingDayRow{"NewYearSunday1995", {1, 1, 1995}, 0},
                      WorkingDayRow{"EpiphanySaturday1996", {6, 1, 1996}, 0},
                      WorkingDayRow{"UnityDaySaturday1998", {3, 10, 1998}, 0}),
    rows::byName);

// Easter Sunday and Whit Sunday are not in the holiday rule and fail only as Sundays. 24 December
// 1995 is both a Sunday and a fixed holiday.
INSTANTIATE_TEST_SUITE_P(Weekends, WorkingDay,
                         ::testing::Values(WorkingDayRow{"EasterSaturday1996", {6, 4, 1996}, 0},
                                           WorkingDayRow{"EasterSunday1996", {7, 4, 1996}, 0},
                                           WorkingDayRow{"WhitSunday1996", {26, 5, 1996}, 0},
                                           WorkingDayRow{"Saturday5Oct1996", {5, 10, 1996}, 0},
                                           WorkingDayRow{"Sunday6Oct1996", {6, 10, 1996}, 0},
                                           WorkingDayRow{
                                               "SundayChristmasEve1995", {24, 12, 1995}, 0}),
                         rows::byName);

// Days next to holidays, feasts that are not listed, and Mondays that are not Easter Monday.
INSTANTIATE_TEST_SUITE_P(
    NotHolidays, WorkingDay,
    ::testing::Values(WorkingDayRow{"GoodFriday1996", {5, 4, 1996}, 1},
                      WorkingDayRow{"AscensionDay1996", {16, 5, 1996}, 1},
                      WorkingDayRow{"NewYearsEveTuesday1996", {31, 12, 1996}, 1},
                      WorkingDayRow{"MondayOct7th1996", {7, 10, 1996}, 1},
                      WorkingDayRow{"Jan2Tuesday1996", {2, 1, 1996}, 1},
                      WorkingDayRow{"Jan7Tuesday1997", {7, 1, 1997}, 1},
                      WorkingDayRow{"May2Thursday1996", {2, 5, 1996}, 1},
                      WorkingDayRow{"Oct2Wednesday1996", {2, 10, 1996}, 1},
                      WorkingDayRow{"Oct4Friday1996", {4, 10, 1996}, 1},
                      WorkingDayRow{"Dec23Monday1996", {23, 12, 1996}, 1},
                      WorkingDayRow{"Dec27Friday1996", {27, 12, 1996}, 1},
                      WorkingDayRow{"EasterTuesday1996", {9, 4, 1996}, 1},
                      WorkingDayRow{"WhitTuesday1996", {28, 5, 1996}, 1},
                      WorkingDayRow{"Easter1996MondayDateIn1997", {8, 4, 1997}, 1},
                      WorkingDayRow{"MondayBeforeEaster1996", {1, 4, 1996}, 1},
                      WorkingDayRow{"LeapDayThursday1996", {29, 2, 1996}, 1}),
    rows::byName);

// Every day of 1990 to 2049: a working day is a Monday to Friday that is neither a fixed
// holiday nor Easter Monday (Easter + 1) nor Whit Monday (Easter + 50).
TEST(WorkingDaySweep, EveryDayOfSixDecades) {
    for (int year = 1990; year < 2050; ++year) {
        const int easter = reference::easterDayOfYear(year);
        int count = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= reference::daysInMonth(month, year); ++day) {
                // count is the 1-based day of the year, so it lines up with
                // reference::easterDayOfYear for the two moving holidays.
                ++count;
                const bool fixedHoliday = (month == 1 && (day == 1 || day == 6)) ||
                                          (month == 5 && day == 1) || (month == 10 && day == 3) ||
                                          (month == 12 && day >= 24 && day <= 26);
                // Only the Mondays are added: Easter Sunday and Whit Sunday already fall on
                // Sundays, and Good Friday stays a working day.
                const bool movingHoliday = count == easter + 1 || count == easter + 50;
                // With Monday counted as 0, values 5 and 6 are Saturday and Sunday. The rows above
                // expect Fridays such as 4 October 1996 to work.
                const int expected = fixedHoliday || movingHoliday ||
                                             reference::dayOfWeekFromMonday(day, month, year) >= 5
                                         ? 0
                                         : 1;
                ASSERT_EQ(Tariff().isWorkingDay(day, month, year), expected)
                    << day << "." << month << "." << year;
            }
        }
    }
}

// ---- Unit lengths at the clock's date and hour

using ZoneTenths = std::array<UnitTenths, 4>; // ZoneCity, ZoneRegion50, ZoneRegion200, ZoneFernzone

// The tariff's columns, written out once for the rows below.
constexpr ZoneTenths Night = {2400, 600, 300, 250};
// SmallHours keeps Night's city value but sets the other three zones to 1200, so rows between
// 02:00 and 04:59 show which of the two bands was chosen.
constexpr ZoneTenths SmallHours = {2400, 1200, 1200, 1200};
constexpr ZoneTenths OffPeak = {1500, 450, 215, 200};
constexpr ZoneTenths Morning = {900, 260, 120, 115};
constexpr ZoneTenths Afternoon = {900, 300, 135, 125};
// HolidayNight repeats Night's numbers and HolidayDay repeats OffPeak's. Only hours where the
// working-day bands differ from these can tell the two tables apart.
constexpr ZoneTenths HolidayNight = {2400, 600, 300, 250};
constexpr ZoneTenths HolidayDay = {1500, 450, 215, 200};

class ClockTest : public ::testing::Test {
protected:
    // Runs after every test, so a faked date or a per-reading advance never carries into the next
    // test.
    void TearDown() override { seam::useRealClock(); }
};

// Reads tenthsPerUnit for the four zones and returns the values indexed by zone, ready to compare
// with a whole column such as Night.
ZoneTenths unitsInAllZones(Ymd date, int hour, int minute, int second) {
    ZoneTenths result{};
    for (TariffZone zone = ZoneCity; zone <= ZoneFernzone; ++zone) {
        // The clock is set again before each zone, so every reading starts from the same moment
        // even if an earlier reading moved it on.
        seam::setLocalTime(date.day, date.month, date.year, hour, minute, second);
        result[zone] = Tariff().tenthsPerUnit(zone);
    }
    return result;
}

struct DayRow : rows::Named {
    Ymd date;
};

struct TimeRow : rows::Named {
    int hour;
    int minute;
    int second;
    ZoneTenths expected;
};

using BandParam = std::tuple<DayRow, TimeRow>;

// Joins the day and time names with an underscore, for example Wednesday9Oct1996_At090000.
std::string bandTestName(const ::testing::TestParamInfo<BandParam>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

class BandEdges : public ClockTest, public ::testing::WithParamInterface<BandParam> {};

TEST_P(BandEdges, AllZones) {
    const auto& [day, time] = GetParam();
    EXPECT_EQ(unitsInAllZones(day.date, time.hour, time.minute, time.second), time.expected);
}

// Every band begins on the full hour.
const TimeRow workingDayTimes[] = {
    {"At000000", 0, 0, 0, Night},        {"At015959", 1, 59, 59, Night},
    {"At020000", 2, 0, 0, SmallHours},   {"At035959", 3, 59, 59, SmallHours},
    {"At045959", 4, 59, 59, SmallHours}, {"At050000", 5, 0, 0, OffPeak},
    {"At085959", 8, 59, 59, OffPeak},    {"At090000", 9, 0, 0, Morning},
    {"At115959", 11, 59, 59, Morning},   {"At120000", 12, 0, 0, Afternoon},
    {"At175959", 17, 59, 59, Afternoon}, {"At180000", 18, 0, 0, OffPeak},
    {"At205959", 20, 59, 59, OffPeak},   {"At210000", 21, 0, 0, Night},
    {"At235959", 23, 59, 59, Night},
};

// These working days lie next to a weekend or holiday, or fall on a feast outside the holiday
// list. Each must use the working-day bands.
const DayRow workingDays[] = {
    {"Wednesday9Oct1996", {9, 10, 1996}},   {"Monday7Oct1996", {7, 10, 1996}},
    {"FridayAfterUnityDay", {4, 10, 1996}}, {"GoodFriday1996", {5, 4, 1996}},
    {"NewYearsEve1996", {31, 12, 1996}},
};

// Combine pairs every day with every time: 5 days by 15 times gives 75 cases, each checking all
// four zones.
INSTANTIATE_TEST_SUITE_P(WorkingDays, BandEdges,
                         ::testing::Combine(::testing::ValuesIn(workingDays),
                                            ::testing::ValuesIn(workingDayTimes)),
                         bandTestName);

// The hours in the middle of the small-hours, morning and afternoon bands show that the
// weekend and holiday table is used, not the working-day one.
const TimeRow otherDayTimes[] = {
    {"At000000", 0, 0, 0, HolidayNight},    {"At030000", 3, 0, 0, HolidayNight},
    {"At045959", 4, 59, 59, HolidayNight},  {"At050000", 5, 0, 0, HolidayDay},
    {"At100000", 10, 0, 0, HolidayDay},     {"At150000", 15, 0, 0, HolidayDay},
    {"At205959", 20, 59, 59, HolidayDay},   {"At210000", 21, 0, 0, HolidayNight},
    {"At235959", 23, 59, 59, HolidayNight},
};

// Weekend days and listed holidays, each of which must use the holiday table.
const DayRow otherDays[] = {
    {"Saturday12Oct1996", {12, 10, 1996}},
    {"Sunday13Oct1996", {13, 10, 1996}},
    {"UnityDayThursday1996", {3, 10, 1996}},
    {"EasterMonday1996", {8, 4, 1996}},
    {"WhitMonday2025", {9, 6, 2025}},
    {"NewYearWednesday1997", {1, 1, 1997}},
    {"ChristmasEveTuesday1996", {24, 12, 1996}},
};

// 7 days by 9 times gives 63 cases.
INSTANTIATE_TEST_SUITE_P(OtherDays, BandEdges,
                         ::testing::Combine(::testing::ValuesIn(otherDays),
                                            ::testing::ValuesIn(otherDayTimes)),
                         bandTestName);

struct ExampleRow : rows::Named {
    Ymd date;
    int hour;
    int minute;
    TariffZone zone;
    UnitTenths expected;
};

class WorkedExamples : public ClockTest, public ::testing::WithParamInterface<ExampleRow> {};

TEST_P(WorkedExamples, Rows) {
    const ExampleRow& row = GetParam();
    seam::setLocalTime(row.date.day, row.date.month, row.date.year, row.hour, row.minute, 0);
    EXPECT_EQ(Tariff().tenthsPerUnit(row.zone), row.expected);
}

// On a working day, 03:30 falls in SmallHours, so ZoneRegion200 gives 1200, while 19:00 falls in
// the evening OffPeak band and gives 215. On a Saturday the city unit changes from 2400 to 1500 at
// 05:00.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkedExamples,
    ::testing::Values(
        ExampleRow{"WorkingDayCityAt1000", {9, 10, 1996}, 10, 0, ZoneCity, 900},
        ExampleRow{"SundayFernzoneAt2200", {13, 10, 1996}, 22, 0, ZoneFernzone, 250},
        ExampleRow{"UnityDayRegion50AtNoon", {3, 10, 1996}, 12, 0, ZoneRegion50, 450},
        ExampleRow{"WorkingDayRegion200At0330", {9, 10, 1996}, 3, 30, ZoneRegion200, 1200},
        ExampleRow{"WorkingDayRegion200At1900", {9, 10, 1996}, 19, 0, ZoneRegion200, 215},
        ExampleRow{"SaturdayCityAt0459", {12, 10, 1996}, 4, 59, ZoneCity, 2400},
        ExampleRow{"SaturdayCityAt0500", {12, 10, 1996}, 5, 0, ZoneCity, 1500}),
    rows::byName);

// The same hour, day after day: the kind of day follows the clock's date.
TEST_F(ClockTest, KindOfDayFollowsTheDate) {
    const struct {
        const char* day;
        UnitTenths expected;
    } days[] = {{"Friday 11 Oct 1996", 900},
                {"Saturday 12 Oct 1996", 1500},
                {"Sunday 13 Oct 1996", 1500},
                {"Monday 14 Oct 1996", 900}};
    // The test starts at 10:00 on Friday 11 October 1996, and each step adds 86400 seconds, one
    // whole day, so the hour stays at 10:00. At that hour a working day gives Morning's city 900,
    // and a weekend day gives HolidayDay's 1500.
    seam::setLocalTime(11, 10, 1996, 10, 0, 0);
    for (const auto& day : days) {
        EXPECT_EQ(Tariff().tenthsPerUnit(ZoneCity), day.expected) << day.day;
        seam::advanceLocalTime(86400);
    }
}

// The clock moves on by a second between the two readings. Reading the time first takes the
// earlier hour; reading the date first would take the later one.
TEST_F(ClockTest, ReadsTheTimeBeforeTheDate) {
    const struct {
        const char* name;
        Ymd date;
        int hour;
        UnitTenths expected; // ZoneCity in the hour before the full hour
    } rows[] = {{"working day, off-peak into morning", {9, 10, 1996}, 8, 1500},
                {"Saturday, night into day", {12, 10, 1996}, 4, 2400},
                {"working day, afternoon into off-peak", {9, 10, 1996}, 17, 900}};
    for (const auto& row : rows) {
        seam::setLocalTime(row.date.day, row.date.month, row.date.year, row.hour, 59, 59);
        // Each reading moves the clock on by a second. At 08:59:59 on a working day, reading the
        // time first gives OffPeak 1500, while 09:00:00 would give Morning 900. At 17:59:59 it
        // gives Afternoon 900 rather than OffPeak 1500.
        seam::advanceAfterEachReading(1);
        EXPECT_EQ(Tariff().tenthsPerUnit(ZoneCity), row.expected) << row.name;
    }
}

// Readings that straddle midnight combine hour 23 with the next day's date. Whatever the kinds
// of the two days, the unit is the night unit that a single reading would give.
TEST_F(ClockTest, MidnightBetweenTheReadings) {
    const struct {
        const char* name;
        Ymd lastDay;
    } rows[] = {{"Friday into Saturday", {11, 10, 1996}},
                {"Sunday into Monday", {13, 10, 1996}},
                {"working day into Unity Day", {2, 10, 1996}},
                {"Unity Day into working day", {3, 10, 1996}},
                {"New Year's Eve into New Year", {31, 12, 1996}},
                {"Whit Sunday into Whit Monday", {8, 6, 2025}},
                {"Whit Monday into working day", {9, 6, 2025}}};
    for (const auto& row : rows) {
        for (TariffZone zone = ZoneCity; zone <= ZoneFernzone; ++zone) {
            seam::setLocalTime(row.lastDay.day, row.lastDay.month, row.lastDay.year, 23, 59, 59);
            // With the clock standing still, this gives the unit for 23:59:59 on the last day, the
            // baseline for the straddling reading.
            const UnitTenths singleReading = Tariff().tenthsPerUnit(zone);
            seam::setLocalTime(row.lastDay.day, row.lastDay.month, row.lastDay.year, 23, 59, 59);
            // The date is now read after midnight, so hour 23 meets the next day's kind. Night and
            // HolidayNight hold the same numbers, so the result must still equal the baseline.
            seam::advanceAfterEachReading(1);
            EXPECT_EQ(Tariff().tenthsPerUnit(zone), singleReading) << row.name << " zone " << zone;
            EXPECT_EQ(singleReading, Night[zone]) << row.name << " zone " << zone;
        }
    }
}

// No caller passes another zone; such a zone is charged as ZoneCity rather than read from
// outside the tables.
TEST_F(ClockTest, ZoneOutsideTheTablesIsCity) {
    // -1, 4 and 100 lie outside the four table columns. At 10:00 on a working day the city unit is
    // Morning's 900; at 03:00 on a Saturday it is HolidayNight's 2400.
    for (TariffZone zone : {-1, 4, 100}) {
        seam::setLocalTime(9, 10, 1996, 10, 0, 0);
        EXPECT_EQ(Tariff().tenthsPerUnit(zone), 900u) << zone;
        seam::setLocalTime(12, 10, 1996, 3, 0, 0);
        EXPECT_EQ(Tariff().tenthsPerUnit(zone), 2400u) << zone;
    }
}

} // namespace
