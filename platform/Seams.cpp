// The program's side of the test seams: the journal, and the hooks the test library fills in.
#include "DialogTemplate.h"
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

TestHooks& testHooks() {
    static TestHooks hooks;
    return hooks;
}

const DialogTemplate* dialogTemplate(unsigned long id) {
    if (testHooks().dialogTemplate)
        if (const DialogTemplate* own = testHooks().dialogTemplate(id))
            return own;
    return findDialogTemplate(id);
}

void offerModalHandler(const ModalRun& run) {
    if (testHooks().modalRunStarted)
        testHooks().modalRunStarted(run);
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
