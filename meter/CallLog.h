#pragma once

#include "IString.h"
#include "TariffConstants.h"

#include <cstdint>

class CalendarDate;
class TimeOfDay;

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
