#pragma once

#include "IString.h"
#include "TariffConstants.h"

#include <cstdint>

constexpr long SecondsPerMinute = 60;

// One "0" in front of a non-negative number's decimal text unless it is exactly two characters.
IString twoDigits(long value);

// DM, the separator, then the pfennig under the two-digit rule: "1.08" or "1,08".
IString dmText(Pfennig costPfennig, const char* separator);

// The five texts of the meter's value fields. Does not: touch the fields, or check that the
// counters are non-negative and the unit length non-zero (the meter never passes such values).
struct ValueTexts {
    IString duration;       // hh:mm:ss
    IString unitLeft;       // mm:ss
    IString cost;           // DM.pf
    IString secondsPerUnit; // decimal
    IString dmPerMinute;    // decimal, at most 5 characters
};
ValueTexts formatValueTexts(std::uint32_t durationSeconds, std::int32_t secondsLeftInUnit,
                            Pfennig costPfennig, UnitTenths unitTenths);
