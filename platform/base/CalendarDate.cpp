#include "CalendarDate.h"

#include "Clock.h"

// Day numbers count from 1 January 1970 in the proleptic Gregorian calendar. The conversions
// work in 400-year eras (146097 days each), so they hold for any year without tables.
namespace {

struct Civil {
    long year;
    int month;
    int day;
};

long floorDiv(long a, long b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

long daysFromCivil(long year, int month, int day) {
    // Years are counted from March on, so a leap day falls at the end of its year.
    const long y = year - (month <= 2);
    const long era = floorDiv(y, 400);
    const long yearOfEra = y - era * 400;
    const long dayOfMarchYear = (153L * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfMarchYear;
    return era * 146097 + dayOfEra - 719468;
}

Civil civilFromDays(long dayNumber) {
    const long z = dayNumber + 719468;
    const long era = floorDiv(z, 146097);
    const long dayOfEra = z - era * 146097;
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfMarchYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthOfMarchYear = (5 * dayOfMarchYear + 2) / 153;
    const int day = static_cast<int>(dayOfMarchYear - (153 * monthOfMarchYear + 2) / 5 + 1);
    const int month =
        static_cast<int>(monthOfMarchYear < 10 ? monthOfMarchYear + 3 : monthOfMarchYear - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

long firstOfMonth(long year, int month) {
    // A month outside 1 to 12 counts on into the neighbouring years.
    const long monthIndex = year * 12 + (month - 1);
    return daysFromCivil(floorDiv(monthIndex, 12),
                         static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1, 1);
}

} // namespace

CalendarDate::CalendarDate(int day, int month, int year)
    : dayNumber_(firstOfMonth(year, month) + day - 1) {}

CalendarDate::CalendarDate(int year, int dayOfYear)
    : dayNumber_(daysFromCivil(year, 1, 1) + dayOfYear - 1) {}

CalendarDate CalendarDate::today() {
    const platform::LocalDateTime now = platform::readLocalClock();
    return CalendarDate(now.day, now.month, now.year);
}

int CalendarDate::dayOfMonth() const {
    return civilFromDays(dayNumber_).day;
}

int CalendarDate::monthOfYear() const {
    return civilFromDays(dayNumber_).month;
}

int CalendarDate::year() const {
    return static_cast<int>(civilFromDays(dayNumber_).year);
}

int CalendarDate::dayOfYear() const {
    const long year = civilFromDays(dayNumber_).year;
    return static_cast<int>(dayNumber_ - daysFromCivil(year, 1, 1) + 1);
}

int CalendarDate::dayOfWeek() const {
    // 1 January 1970 was a Thursday.
    const long fromMonday = dayNumber_ + 3;
    return static_cast<int>(fromMonday - floorDiv(fromMonday, 7) * 7);
}
