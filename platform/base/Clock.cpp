#include "Clock.h"

#include <algorithm>
#include <ctime>

namespace platform {

namespace {

detail::ClockSource clockSource = nullptr;

LocalDateTime readRealClock() {
    // localtime_r, unlike localtime, does not look at TZ or the zone file again once the zone is
    // known, so a reading costs no system call beyond time().
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second (tm_sec 60) must not push the time of day to 86400.
    const long seconds =
        std::min(local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec, SecondsPerDay - 1);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, seconds};
}

} // namespace

LocalDateTime readLocalClock() {
    return clockSource ? clockSource() : readRealClock();
}

void detail::setClockSource(ClockSource source) {
    clockSource = source;
}

} // namespace platform
