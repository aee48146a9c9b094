#pragma once

// Tariff constants shared by the tariff and the meter.

using TariffZone = int;
using UnitTenths = unsigned; // length of one charge unit in tenths of a second
using Pfennig = int;

constexpr int TenthsPerSecond = 10;
constexpr Pfennig UnitPricePf = 12;

constexpr TariffZone ZoneCity = 0;
constexpr TariffZone ZoneRegion50 = 1;
constexpr TariffZone ZoneRegion200 = 2;
constexpr TariffZone ZoneFernzone = 3;

// Working-day bands; BandNight and BandSmallHours also index the night and day columns of the
// weekend and holiday table.
constexpr int BandNight = 0;
constexpr int BandSmallHours = 1;
constexpr int BandOffPeak = 2;
constexpr int BandMorning = 3;
constexpr int BandAfternoon = 4;
