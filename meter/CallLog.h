#pragma once

#include "IString.h"
#include "TariffConstants.h"

#include <cstdint>

class CalendarDate;
class TimeOfDay;

// The call log's records. Does not: read the clock, look at the log option, or ever shorten the
// file beyond dropping a final end-of-file mark.

extern const char* const logFileName; // "ZELVANO.LOG", in the current directory

constexpr int LogBegin = 0;
constexpr int LogEnd = 1;

// The begin record of a call in zone, without its line end.
IString beginRecordText(const CalendarDate& date, const TimeOfDay& time, TariffZone zone);
// The end record of a call, without its line end (it ends in a blank).
IString endRecordText(const CalendarDate& date, const TimeOfDay& time,
                      std::uint32_t durationSeconds, Pfennig costPfennig);
// Appends one record as a whole line (CR LF) to the call log; no message, no exception.
void appendLogRecord(const IString& record);

// The date that goes with a time read between two readings of the date: when midnight fell
// between them, a time from the morning belongs to the later date.
CalendarDate recordDate(const CalendarDate& before, const TimeOfDay& time,
                        const CalendarDate& after);
