#pragma once

// The Gregorian calendar by methods independent of the ones under test, for the tests that sweep
// whole cycles of days against them.
namespace reference {

inline bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

inline int daysInMonth(int month, int year) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : lengths[month - 1];
}

// Zeller's congruence, with January and February as months 13 and 14 of the year before; its
// 0 = Saturday, 1 = Sunday, 2 = Monday, ... is turned into 0 = Monday to 6 = Sunday.
inline int dayOfWeekFromMonday(int day, int month, int year) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const int k = year % 100;
    const int j = year / 100;
    const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;
    return (h + 5) % 7;
}

// Gauss's Easter formula for the Gregorian calendar with its two exceptions, as a day counted
// from 1 March (32 is 1 April).
inline int easterFromMarch1(int year) {
    const int a = year % 19;
    const int b = year % 4;
    const int c = year % 7;
    const int k = year / 100;
    const int p = (13 + 8 * k) / 25;
    const int q = k / 4;
    const int m = (15 - p + k - q) % 30;
    const int n = (4 + k - q) % 7;
    const int d = (19 * a + m) % 30;
    const int e = (2 * b + 4 * c + 6 * d + n) % 7;
    if (d == 29 && e == 6)
        return 31 + 19; // 19 April, not 26 April
    if (d == 28 && e == 6 && (11 * m + 11) % 30 < 19)
        return 31 + 18; // 18 April, not 25 April
    return 22 + d + e;
}

inline int easterDayOfYear(int year) {
    return 31 + (isLeap(year) ? 29 : 28) + easterFromMarch1(year);
}

} // namespace reference
