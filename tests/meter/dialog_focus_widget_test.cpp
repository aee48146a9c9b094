// The meter window's keyboard focus around its dialogs, and its activation while one is open:
// after a dialog closes, however it was opened and closed, the button that opened it has the
// focus again, so the next Return or Space opens the same dialog; and a meter window activated
// by the window manager while a dialog is open passes the activation on to the dialog. Around
// Start and Stop: Stop disables itself with the focus, so the frame holds it.
#include "IMessageBox.h"
#include "MeterSettings.h"
#include "MeterWindow.h"
#include "NamedRow.h"
#include "SettingsValues.h"
#include "TempDirectory.h"
#include "Testing.h"
#include "zelvano.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// A stray box, where a faulty focus opened none, is closed too.
void clickOk(Modal& modal) {
    modal.click(modal.isMessageBox() ? DID_OK : OkButtonId);
}

// Moves the focus by Tab alone, as a user reaching for a button would.
void tabTo(Modal& dialog, unsigned long id) {
    for (int i = 0; i < 10 && focusedControlId(*dialog.frame()) != id; ++i)
        dialog.pressKey("Tab");
    ASSERT_EQ(focusedControlId(*dialog.frame()), id);
}

class MeterFocus : public ::testing::Test {
protected:
    void SetUp() override {
        store({0, 0, 0, 0, 0});
        processEvents(); // the meter's activation arrives from the window system
    }
    void TearDown() override {
        // A faulty focus may leave a handler queued that a stray dialog never took.
        while (pendingModalHandlers() > 0)
            IMessageBox(nullptr).show("", IMessageBox::okButton);
        meter.reset();
        store({0, 0, 0, 0, 0});
    }

    TempDirectory dir;
    std::unique_ptr<MeterWindow> meter = std::make_unique<MeterWindow>(MainDialogId);
    // What the queued handlers saw; members, as a stray handler may run only in TearDown.
    unsigned long focusWhileOpen = 0;
    std::string titleOpened;
};

struct Opened {
    const char* name;
    unsigned long button;
    const char* mnemonic;
    const char* title;
};
const Opened dialogs[] = {{"About", AboutButtonId, "Alt+A", "Copyright"},
                          {"Setup", SetupButtonId, "Alt+S", "Setup"},
                          {"View", ViewButtonId, "Alt+V", "View Logfile"}};

struct Closer {
    const char* name;
    std::function<void(Modal&)> close;
    bool setupOnly = false;
};
const std::vector<Closer> closers = {
    {"OkClick", [](Modal& m) { m.click(OkButtonId); }},
    {"CancelClick", [](Modal& m) { m.click(CancelButtonId); }, true},
    {"Escape", [](Modal& m) { m.pressKey("Escape"); }},
    {"Return",
     [](Modal& m) {
         tabTo(m, OkButtonId);
         m.pressKey("Return");
     }},
    {"Space",
     [](Modal& m) {
         tabTo(m, OkButtonId);
         m.pressKey("Space");
     }},
    {"TitleBarClose", [](Modal& m) { closeByWindowManager(*m.frame()); }},
};

struct FocusRow : rows::Named {
    Opened dialog;
    bool byClick;
    std::function<void(Modal&)> close;
};

std::vector<FocusRow> focusRows() {
    static std::deque<std::string> names;
    std::vector<FocusRow> rows;
    for (const Opened& dialog : dialogs)
        for (bool byClick : {false, true})
            for (const Closer& closer : closers) {
                if (closer.setupOnly && dialog.button != SetupButtonId)
                    continue;
                names.push_back(std::string(dialog.name) + (byClick ? "Clicked" : "ByMnemonic") +
                                "ClosedBy" + closer.name);
                rows.push_back({{names.back().c_str()}, dialog, byClick, closer.close});
            }
    return rows;
}

class FocusAfterDialog : public MeterFocus, public ::testing::WithParamInterface<FocusRow> {};

TEST_P(FocusAfterDialog, GoesBackToItsButtonSoReturnOrSpaceOpensItAgain) {
    const FocusRow& row = GetParam();
    const unsigned long button = row.dialog.button;
    whenModal([this, close = row.close](Modal& dialog) {
        focusWhileOpen = focusedControlId(*meter);
        close(dialog);
    });
    if (row.byClick)
        click(*meter, button);
    else
        pressKey(*meter, row.dialog.mnemonic);
    ASSERT_EQ(pendingModalHandlers(), 0) << "the dialog ran";
    EXPECT_TRUE(focusWhileOpen == 0 || focusWhileOpen == button)
        << "the disabled button handed the focus to " << focusWhileOpen;
    EXPECT_EQ(focusedControlId(*meter), button);

    for (const char* key : {"Return", "Space"}) {
        titleOpened.clear();
        whenModal([this](Modal& dialog) {
            titleOpened = dialog.title();
            clickOk(dialog);
        });
        pressKey(*meter, key);
        EXPECT_EQ(titleOpened, row.dialog.title) << key << " pressed the button with the focus";
        EXPECT_EQ(focusedControlId(*meter), button) << "after " << key;
    }
    EXPECT_TRUE(frameView(*meter).visible) << "the program is still running";
}

INSTANTIATE_TEST_SUITE_P(Ways, FocusAfterDialog, ::testing::ValuesIn(focusRows()), rows::byName);

TEST_F(MeterFocus, ReturnAfterAboutDuringACallLeavesTheCallRunning) {
    pressKey(*meter, "Alt+R");
    whenModal([](Modal& about) { about.pressKey("Return"); });
    pressKey(*meter, "Alt+A");
    whenModal([](Modal& about) { about.pressKey("Return"); });
    pressKey(*meter, "Return");
    EXPECT_EQ(pendingModalHandlers(), 0) << "Return opened About again";
    EXPECT_TRUE(timerRunning(*meter, 1));
    EXPECT_TRUE(frameView(*meter).visible);
}

struct StopRow : rows::Named {
    std::function<void(MeterWindow&)> stop;
};

class FocusAfterStop : public MeterFocus, public ::testing::WithParamInterface<StopRow> {};

// Pressing Stop puts the focus on it, and Stop then disables itself: the frame holds the focus,
// so no key reaches a neighbour, and Tab goes on to the first tab stop, Start.
TEST_P(FocusAfterStop, StaysWithTheFrameUntilTabTakesItToStart) {
    pressKey(*meter, "Alt+R");
    ASSERT_TRUE(timerRunning(*meter, 1));
    GetParam().stop(*meter);
    ASSERT_FALSE(timerRunning(*meter, 1));
    EXPECT_EQ(focusedControlId(*meter), 0u) << "no control has the focus";
    EXPECT_TRUE(meter->hasFocus()) << "the meter window still has it";
    for (const char* key : {"Return", "Space"})
        pressKey(*meter, key);
    EXPECT_FALSE(timerRunning(*meter, 1)) << "no neighbour took the keys";

    pressKey(*meter, "Tab");
    EXPECT_EQ(focusedControlId(*meter), StartButtonId);
    pressKey(*meter, "Return");
    EXPECT_TRUE(timerRunning(*meter, 1)) << "Return pressed Start";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FocusAfterStop,
    ::testing::Values(StopRow{"ByMnemonic", [](MeterWindow& m) { pressKey(m, "Alt+T"); }},
                      StopRow{"ByClick", [](MeterWindow& m) { click(m, StopButtonId); }}),
    rows::byName);

// The window manager activates the held meter window (a title-bar click, Alt+Tab): the keys go
// on reaching Setup, whose Escape then cancels it.
TEST_F(MeterFocus, MeterActivatedWhileSetupIsOpenPassesTheActivationToSetup) {
    bool setupActive = false, meterActive = true, cancelled = false;
    whenModal([&](Modal& setup) {
        setup.pressKey("Space"); // the first check box
        EXPECT_TRUE(view(*setup.frame(), AcousticAlarmBoxId).checked);
        activateByWindowManager(*meter);
        processEvents();
        setupActive = setup.frame()->hasFocus();
        meterActive = meter->hasFocus();
        pressKeyOnKeyboard("Escape");
        cancelled = !frameView(*setup.frame()).visible;
        if (!cancelled)
            setup.click(CancelButtonId);
    });
    pressKey(*meter, "Alt+S");
    EXPECT_TRUE(setupActive);
    EXPECT_FALSE(meterActive);
    EXPECT_TRUE(cancelled) << "Escape reached Setup";
    EXPECT_EQ(current(), (Settings{0, 0, 0, 0, 0})) << "nothing stored";
    EXPECT_EQ(focusedControlId(*meter), SetupButtonId);
}

} // namespace
