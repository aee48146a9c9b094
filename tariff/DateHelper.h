#pragma once

// Turns a day, a month and a year into the day of the year.
// Does not: validate the day (an impossible day counts on into the following months), keep
// state, or read the clock.
class DateHelper {
public:
    // 0 for a month outside 1 to 12.
    int dayOfYear(int day, int month, int year) const;
};
