#pragma once

#include <string>

// A local time of day in whole seconds since midnight (0 up to, not including, 86400).
// Does not: carry a date or a time zone, or read the clock except in now().
class TimeOfDay {
public:
    explicit TimeOfDay(long secondsSinceMidnight);

    // The current local time of day, from the clock (or the test clock, see Clock.h).
    static TimeOfDay now();

    long asSeconds() const { return seconds_; }
    int hour() const { return static_cast<int>(seconds_ / 3600); }
    int minute() const { return static_cast<int>(seconds_ / 60 % 60); }
    int second() const { return static_cast<int>(seconds_ % 60); }

    // strftime-style text of the time; "%T" gives HH:MM:SS on the 24-hour clock.
    std::string asString(const char* format = "%T") const;

private:
    long seconds_;
};
