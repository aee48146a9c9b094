#include "MeterSettings.h"

#include "TextStream.h"

// Static storage: zero until readSettingsFile runs.
std::uint32_t timeLimitMinutes;
std::int32_t acousticAlarm;
std::int32_t messageAlarm;
std::int32_t tonePerUnit;
std::int32_t logEnabled;

const char* const settingsFileName = "ZELVANO.INI";

void readSettingsFile() {
    // A failed open or value leaves the stream failed, so that value and the ones after it keep
    // what they held.
    TextInputStream in(settingsFileName);
    in >> timeLimitMinutes >> acousticAlarm >> messageAlarm >> tonePerUnit >> logEnabled;
    in.close();
}

void writeSettingsFile() {
    TextOutputStream out(settingsFileName, TextOutputStream::Mode::Write);
    out << timeLimitMinutes << TextOutputStream::lineEnd;
    out << acousticAlarm << TextOutputStream::lineEnd;
    out << messageAlarm << TextOutputStream::lineEnd;
    out << tonePerUnit << TextOutputStream::lineEnd;
    out << logEnabled << TextOutputStream::lineEnd;
    out.close();
}
