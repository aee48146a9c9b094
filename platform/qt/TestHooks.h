#pragma once

// Where the test library plugs in. It fills these in when a test first asks for them; the program
// leaves them empty, so it carries no test code.

#include <string>

struct DialogTemplate;

namespace platform::detail {

struct ModalRun;

struct TestHooks {
    // A template of the test's own, or null for the program's.
    const DialogTemplate* (*dialogTemplate)(unsigned long id) = nullptr;
    // A modal run has begun; its loop starts next.
    void (*modalRunStarted)(const ModalRun& run) = nullptr;
    // A tone ("tone 1440 500") or a message box ("box TITLE: TEXT"); true when the test recorded
    // it, and a recorded tone is not played.
    bool (*record)(const std::string& entry) = nullptr;
};

TestHooks& testHooks();

} // namespace platform::detail
