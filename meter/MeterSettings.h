#pragma once

#include <cstdint>

// The five settings shared by the meter window, the Setup dialog and the settings file, in the
// order of the file's lines. Zero until the file is read; a flag is on when non-zero.
extern std::uint32_t timeLimitMinutes;
extern std::int32_t acousticAlarm;
extern std::int32_t messageAlarm;
extern std::int32_t tonePerUnit;
extern std::int32_t logEnabled;

// The largest time limit the Setup dialog offers; nothing else bounds it.
constexpr unsigned long MaxTimeLimit = 999;

extern const char* const settingsFileName; // "ZELVANO.INI", in the current directory

// Fill the five settings from the settings file / write them to it; no message, no exception.
void readSettingsFile();
void writeSettingsFile();
