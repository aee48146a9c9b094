#include "TimeOfDay.h"

#include "Clock.h"

#include <ctime>

TimeOfDay::TimeOfDay(long secondsSinceMidnight) : seconds_(secondsSinceMidnight) {}

TimeOfDay TimeOfDay::now() {
    return TimeOfDay(platform::readLocalClock().secondsSinceMidnight);
}

std::string TimeOfDay::asString(const char* format) const {
    std::tm parts{};
    parts.tm_hour = hour();
    parts.tm_min = minute();
    parts.tm_sec = second();
    // A neutral date, so that date conversions in the format cannot read garbage.
    parts.tm_mday = 1;
    parts.tm_year = 70;
    parts.tm_wday = 4;
    parts.tm_isdst = -1;
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}
