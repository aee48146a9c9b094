#pragma once

// A local calendar date. Built from a day, month and year, or from a year and a day of the
// year; both count on from the first of the month or from 1 January without checking the day,
// forwards or backwards (31 February is 3 March in a common year).
// Does not: validate its parts, know time zones, or read the clock except in today().
class CalendarDate {
public:
    CalendarDate(int day, int month, int year);
    CalendarDate(int year, int dayOfYear);

    // Today's local date, from the clock (or the test clock, see Clock.h).
    static CalendarDate today();

    int dayOfMonth() const;
    int monthOfYear() const;
    int year() const;
    // Counted within the year the date lies in, from 1.
    int dayOfYear() const;
    // 0 = Monday ... 6 = Sunday.
    int dayOfWeek() const;

    bool operator==(const CalendarDate&) const = default;

private:
    explicit CalendarDate(long dayNumber) : dayNumber_(dayNumber) {}
    long dayNumber_; // days since a fixed epoch of the proleptic Gregorian calendar
};
