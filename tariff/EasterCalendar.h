#pragma once

// Easter Sunday by the Gregorian computus, and whether a date is Easter Sunday or Monday or Whit
// Sunday or Monday. The tests return 1 or 0.
// Does not: cache Easter between calls, validate a date, or hold for years before 1583.
class EasterCalendar {
public:
    int easterDayOfYear(int year) const;
    int easterMondayDayOfYear(int year) const;
    int whitSundayDayOfYear(int year) const;
    int whitMondayDayOfYear(int year) const;

    int isEasterSunday(int day, int month, int year) const;
    int isEasterMonday(int day, int month, int year) const;
    int isWhitSunday(int day, int month, int year) const;
    int isWhitMonday(int day, int month, int year) const;
};
