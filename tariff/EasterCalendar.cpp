#include "EasterCalendar.h"

#include "CalendarDate.h"
#include "DateHelper.h"

namespace {

// The day of the year of the date that (day, month, year) counts on to, within that year's
// numbering; a month outside 1 to 12 lands on 31 December of the year before, which matches none
// of the days after Easter.
int dayOfYearInYear(int day, int month, int year) {
    return CalendarDate(year, DateHelper().dayOfYear(day, month, year)).dayOfYear();
}

int isDaysAfterEaster(int day, int month, int year, int daysAfter) {
    const int easter = EasterCalendar().easterDayOfYear(year);
    return dayOfYearInYear(day, month, year) == easter + daysAfter ? 1 : 0;
}

} // namespace

int EasterCalendar::easterDayOfYear(int year) const {
    // Meeus/Jones/Butcher. From 1583 on every dividend is non-negative, so C++'s truncating
    // division and remainder are the floor ones the algorithm needs.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int s = h + l - 7 * m + 114;
    const int month = s / 31;
    const int day = s % 31 + 1;
    return dayOfYearInYear(day, month, year);
}

int EasterCalendar::easterMondayDayOfYear(int year) const {
    return easterDayOfYear(year) + 1;
}

int EasterCalendar::whitSundayDayOfYear(int year) const {
    return easterDayOfYear(year) + 49;
}

int EasterCalendar::whitMondayDayOfYear(int year) const {
    return easterDayOfYear(year) + 50;
}

int EasterCalendar::isEasterSunday(int day, int month, int year) const {
    return isDaysAfterEaster(day, month, year, 0);
}

int EasterCalendar::isEasterMonday(int day, int month, int year) const {
    return isDaysAfterEaster(day, month, year, 1);
}

int EasterCalendar::isWhitSunday(int day, int month, int year) const {
    return isDaysAfterEaster(day, month, year, 49);
}

int EasterCalendar::isWhitMonday(int day, int month, int year) const {
    return isDaysAfterEaster(day, month, year, 50);
}
