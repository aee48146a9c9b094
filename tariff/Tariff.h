#pragma once

#include "TariffConstants.h"

// How long one charge unit lasts in a zone at the current local date and hour, and whether a
// date is a working day (1) or a Saturday, Sunday or listed holiday (0).
// Does not: keep or cache anything between calls (it reads the clock at every call), or
// validate a date.
class Tariff {
public:
    int isWorkingDay(int day, int month, int year) const;
    // A zone outside ZoneCity to ZoneFernzone is charged as ZoneCity.
    UnitTenths tenthsPerUnit(TariffZone zone) const;
};
