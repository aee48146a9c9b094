#include "Tariff.h"

#include "CalendarDate.h"
#include "DateHelper.h"
#include "EasterCalendar.h"
#include "TimeOfDay.h"

namespace {

constexpr int ZoneCount = 4;
constexpr int WorkdayBandCount = 5;
constexpr int HolidayColumnCount = 2;
constexpr int NightColumn = BandNight;
constexpr int DayColumn = BandSmallHours;

// One row per zone, one column per band.
constexpr UnitTenths workdayUnitTenths[ZoneCount][WorkdayBandCount] = {
    {2400, 2400, 1500, 900, 900}, // ZoneCity
    {600, 1200, 450, 260, 300},   // ZoneRegion50
    {300, 1200, 215, 120, 135},   // ZoneRegion200
    {250, 1200, 200, 115, 125},   // ZoneFernzone
};

// Saturdays, Sundays and the listed holidays: night column (21-05 h), day column (05-21 h).
constexpr UnitTenths holidayUnitTenths[ZoneCount][HolidayColumnCount] = {
    {2400, 1500}, // ZoneCity
    {600, 450},   // ZoneRegion50
    {300, 215},   // ZoneRegion200
    {250, 200},   // ZoneFernzone
};

constexpr int workdayBandOfHour[24] = {
    BandNight,      BandNight,                                     // 0-1
    BandSmallHours, BandSmallHours, BandSmallHours,                // 2-4
    BandOffPeak,    BandOffPeak,    BandOffPeak,    BandOffPeak,   // 5-8
    BandMorning,    BandMorning,    BandMorning,                   // 9-11
    BandAfternoon,  BandAfternoon,  BandAfternoon,  BandAfternoon, // 12-15
    BandAfternoon,  BandAfternoon,                                 // 16-17
    BandOffPeak,    BandOffPeak,    BandOffPeak,                   // 18-20
    BandNight,      BandNight,      BandNight,                     // 21-23
};

constexpr int holidayColumnOfHour[24] = {
    NightColumn, NightColumn, NightColumn, NightColumn, NightColumn,            // 0-4
    DayColumn,   DayColumn,   DayColumn,   DayColumn,   DayColumn,   DayColumn, // 5-10
    DayColumn,   DayColumn,   DayColumn,   DayColumn,   DayColumn,   DayColumn, // 11-16
    DayColumn,   DayColumn,   DayColumn,   DayColumn,                           // 17-20
    NightColumn, NightColumn, NightColumn,                                      // 21-23
};

// tenthsPerUnit reads the time before the date, so near midnight hour 23 may meet the next
// day's date. That is harmless only while both tables agree around midnight.
constexpr bool nightAgreesAcrossKindsOfDay() {
    for (int zone = 0; zone < ZoneCount; ++zone) {
        for (int hour : {0, 1, 21, 22, 23}) {
            if (workdayUnitTenths[zone][workdayBandOfHour[hour]] !=
                holidayUnitTenths[zone][holidayColumnOfHour[hour]]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(nightAgreesAcrossKindsOfDay());

// Holidays on fixed dates, compared on the day and month the caller passes. Easter Monday and
// Whit Monday move with Easter; Good Friday, Ascension Day and 31 December are working days.
constexpr struct {
    int day;
    int month;
} fixedHolidays[] = {
    {1, 1}, {6, 1}, {1, 5}, {3, 10}, {24, 12}, {25, 12}, {26, 12},
};

} // namespace

int Tariff::isWorkingDay(int day, int month, int year) const {
    for (const auto& holiday : fixedHolidays) {
        if (holiday.day == day && holiday.month == month) {
            return 0;
        }
    }
    if (EasterCalendar().isEasterMonday(day, month, year)) {
        return 0;
    }
    if (EasterCalendar().isWhitMonday(day, month, year)) {
        return 0;
    }
    const int weekday = CalendarDate(year, DateHelper().dayOfYear(day, month, year)).dayOfWeek();
    if (weekday == 5 || weekday == 6) {
        return 0;
    }
    return 1;
}

UnitTenths Tariff::tenthsPerUnit(TariffZone zone) const {
    const TimeOfDay time = TimeOfDay::now();
    const CalendarDate date = CalendarDate::today();
    const int hour = time.hour();
    // No caller passes another zone; reading outside the tables would be worse than any tariff.
    const int row = zone >= ZoneCity && zone <= ZoneFernzone ? zone : ZoneCity;
    if (isWorkingDay(date.dayOfMonth(), date.monthOfYear(), date.year())) {
        return workdayUnitTenths[row][workdayBandOfHour[hour]];
    }
    return holidayUnitTenths[row][holidayColumnOfHour[hour]];
}
