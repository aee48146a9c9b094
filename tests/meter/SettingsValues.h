#pragma once

// The five shared settings as one value, in the file's order, so a test can store, read and
// compare them whole.
#include "MeterSettings.h"

#include <cstdint>
#include <ostream>

namespace {

struct Settings {
    std::uint32_t timeLimit;
    std::int32_t acoustic, message, tone, log;
    bool operator==(const Settings&) const = default;
};

void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{limit " << s.timeLimit << ", acoustic " << s.acoustic << ", message " << s.message
        << ", tone " << s.tone << ", log " << s.log << "}";
}

Settings current() {
    return {timeLimitMinutes, acousticAlarm, messageAlarm, tonePerUnit, logEnabled};
}

void store(const Settings& s) {
    timeLimitMinutes = s.timeLimit;
    acousticAlarm = s.acoustic;
    messageAlarm = s.message;
    tonePerUnit = s.tone;
    logEnabled = s.log;
}

} // namespace
