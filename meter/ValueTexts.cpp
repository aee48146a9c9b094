/*
 * Turns the meter's counters into the texts shown in its value fields: zero-padded clock texts, a
 * DM amount, and two tariff rates derived from the unit length.
 */
#include "ValueTexts.h"

namespace {

constexpr long SecondsPerHour = 3600;
constexpr long PfennigPerDm = 100;
constexpr long TenthsPerMinute = TenthsPerSecond * SecondsPerMinute;
// Price of one unit in DM, as a double so the rate below keeps its fractions.
constexpr double DmPerUnit = static_cast<double>(UnitPricePf) / PfennigPerDm;
constexpr unsigned DmPerMinuteWidth = 5;

IString minutesAndSeconds(long seconds) {
    // For example, 125 seconds gives "02" and "05", so "02:05".
    return twoDigits(seconds / SecondsPerMinute) + ":" + twoDigits(seconds % SecondsPerMinute);
}

} // namespace

IString twoDigits(long value) {
    const IString text(value);
    // 7 gives "07" and 12 stays "12".
    return text.length() == 2 ? text : "0" + text;
}

IString dmText(Pfennig costPfennig, const char* separator) {
    // 1234 pfennig gives "12", the separator and "34"; 5 pfennig gives "0", the separator and
    // "05".
    return IString(static_cast<long>(costPfennig / PfennigPerDm)) + separator +
           twoDigits(costPfennig % PfennigPerDm);
}

ValueTexts formatValueTexts(std::uint32_t durationSeconds, std::int32_t secondsLeftInUnit,
                            Pfennig costPfennig, UnitTenths unitTenths) {
    ValueTexts texts;
    // Unsigned, so a duration past 2^31 seconds still reads as a duration.
    const unsigned long duration = durationSeconds;
    // 3725 seconds gives hour "01" and 125 seconds left over, so "01:02:05".
    texts.duration = twoDigits(static_cast<long>(duration / SecondsPerHour)) + ":" +
                     minutesAndSeconds(static_cast<long>(duration % SecondsPerHour));
    texts.unitLeft = minutesAndSeconds(secondsLeftInUnit);
    texts.cost = dmText(costPfennig, ".");

    // Every tariff length converts to float exactly; both rates start from the same value.
    const float u = static_cast<float>(unitTenths);
    texts.secondsPerUnit = IString(static_cast<double>(u) / TenthsPerSecond);
    // Tenths in a minute divided by the unit length gives units per minute, and that times the DM
    // per unit gives DM per minute.
    const IString dmPerMinute(TenthsPerMinute / static_cast<double>(u) * DmPerUnit);
    // Cut, not rounded: 0.334883... shows as 0.334.
    texts.dmPerMinute = dmPerMinute.length() > DmPerMinuteWidth
                            ? dmPerMinute.subString(1, DmPerMinuteWidth)
                            : dmPerMinute;
    return texts;
}
