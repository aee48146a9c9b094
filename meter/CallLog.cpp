/*
 * Builds the call log's begin and end records, appends each as a CR LF line to the log file, and
 * chooses the date a record carries when midnight passes between two date readings.
 */
#include "CallLog.h"

#include "CalendarDate.h"
#include "TextStream.h"
#include "TimeOfDay.h"
#include "ValueTexts.h"

#include <iterator>

const char* const logFileName = "ZELVANO.LOG";

namespace {

// Indexed directly by TariffZone in beginRecordText, so the order must follow the zone constants.
constexpr const char* zoneNames[] = {
    "Ortszone/Citybereich",
    "Regionalzone < 50km Umfeld",
    "Regionalzone < 200km Umfeld",
    "Fernzone (Rest) > 200 km Umfeld",
};

constexpr long SecondsPerHalfDay = 12 * 3600;

// Day, month and year are joined by colons before the time, as in "2:5:1996 10:00:38".
IString prefix(const CalendarDate& date, const TimeOfDay& time) {
    return IString(date.dayOfMonth()) + ":" + IString(date.monthOfYear()) + ":" +
           IString(date.year()) + " " + IString(time.asString("%T"));
}

} // namespace

IString beginRecordText(const CalendarDate& date, const TimeOfDay& time, TariffZone zone) {
    // One zone button is always selected; an index outside the table names no zone.
    const bool known = zone >= 0 && zone < static_cast<TariffZone>(std::size(zoneNames));
    return prefix(date, time) + " Begin des Verbindung in Zone : " + (known ? zoneNames[zone] : "");
}

IString endRecordText(const CalendarDate& date, const TimeOfDay& time,
                      std::uint32_t durationSeconds, Pfennig costPfennig) {
    return prefix(date, time) +
           " Ende. Verbindungsdauer: " + IString(static_cast<unsigned long>(durationSeconds)) +
           " sec. Kosten: " + dmText(costPfennig, ",") + " DM ";
}

void appendLogRecord(const IString& record) {
    TextOutputStream out(logFileName, TextOutputStream::Mode::Append);
    out << record << TextOutputStream::lineEnd;
    out.close();
}

CalendarDate recordDate(const CalendarDate& before, const TimeOfDay& time,
                        const CalendarDate& after) {
    // A time at noon or later must have been read before midnight, so it keeps the earlier date;
    // with differing dates, 23:59:59 stays on the earlier day and 00:00:01 takes the later one.
    return before == after || time.asSeconds() >= SecondsPerHalfDay ? before : after;
}
