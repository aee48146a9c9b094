/*
 * Entries are kept in memory only between startJournal and stopJournal; journal drops them
 * otherwise, and takeJournal hands over the collected entries and leaves the list empty.
 */
#include "Testing.h"
#include "Widgets_p.h"

namespace {
bool recording = false;
std::vector<std::string> entries;
} // namespace

namespace platform::detail {

bool journalActive() {
    return recording;
}

void journal(std::string entry) {
    if (recording)
        entries.push_back(std::move(entry));
}

} // namespace platform::detail

namespace platform::testing {

void startJournal() {
    recording = true;
    entries.clear();
}

void stopJournal() {
    recording = false;
    entries.clear();
}

std::vector<std::string> takeJournal() {
    return std::exchange(entries, {});
}

} // namespace platform::testing
