/*
 * Drives SetupDialog with the platform testing helpers: settings are stored first, then the dialog
 * is built over a plain frame owner. whenModal queues the user's actions before showModally runs.
 * Tests check that the controls show the stored settings, that OK writes the control states back
 * with flags as 1 or 0 and the limit unclamped, and that Cancel, Escape or an unrelated command
 * leave the settings as they were. runModally also checks that each queued handler was used.
 */
#include "IFrameWindow.h"
#include "MeterSettings.h"
#include "NamedRow.h"
#include "SettingsValues.h"
#include "SetupDialog.h"
#include "Testing.h"
#include "zelvano.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace platform::testing;

namespace {

class SetupDialogTest : public ::testing::Test {
protected:
    // A plain frame stands in for the meter window as the owner.
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};

    // Runs a fresh dialog modally; whatever the user does is queued in act.
    unsigned long runModally(std::function<void(Modal&)> act) {
        // The dialog is built before act is queued. Every act in this file ends by dismissing the
        // dialog, and showModally returns the id of the control that did so.
        auto dialog = std::make_unique<SetupDialog>(&owner);
        whenModal(std::move(act));
        unsigned long result = dialog->showModally();
        // No handler may be left pending, or it would run in a later test's modal loop.
        EXPECT_EQ(pendingModalHandlers(), 0);
        return result;
    }
};

TEST_F(SetupDialogTest, ShowsTheSettingsWhenBuilt) {
    // The flag order is acoustic, message, tone per unit, log file, so 5 and -1 show as checked
    // and 0 as unchecked.
    store({1500, 5, 0, -1, 1});
    SetupDialog dialog(&owner);

    EXPECT_EQ(frameView(dialog).title, "Setup");
    EXPECT_TRUE(frameView(dialog).visible);
    processEvents(); // activation arrives from the window system
    EXPECT_TRUE(dialog.hasFocus());
    EXPECT_TRUE(view(dialog, AcousticAlarmBoxId).checked);
    EXPECT_FALSE(view(dialog, MessageAlarmBoxId).checked);
    EXPECT_TRUE(view(dialog, TonePerUnitBoxId).checked);
    EXPECT_TRUE(view(dialog, LogFileBoxId).checked);
    // Written unclamped although it exceeds both the range and the entry limit.
    EXPECT_EQ(view(dialog, TimeLimitSpinId).text, "1500");
}

// Tracing from {30,1,0,1,0}: the clicks toggle acoustic from 1 to 0, message from 0 to 1 and log
// from 0 to 1, tone stays 1, and the limit becomes 45.
TEST_F(SetupDialogTest, OkStoresWhatTheUserChanged) {
    store({30, 1, 0, 1, 0});
    unsigned long result = runModally([](Modal& m) {
        click(*m.frame(), AcousticAlarmBoxId);
        click(*m.frame(), MessageAlarmBoxId);
        click(*m.frame(), LogFileBoxId);
        typeText(*m.frame(), TimeLimitSpinId, "45");
        m.click(OkButtonId);
    });
    EXPECT_EQ(result, OkButtonId);
    EXPECT_EQ(current(), (Settings{45, 0, 1, 1, 1}));
}

// Every box is toggled and the limit retyped, so any value written back before Cancel would show
// as a difference from before.
TEST_F(SetupDialogTest, CancelAfterChangesStoresNothing) {
    const Settings before{30, 1, 0, 1, 0};
    store(before);
    unsigned long result = runModally([](Modal& m) {
        IWindow& frame = *m.frame();
        for (unsigned long box :
             {AcousticAlarmBoxId, MessageAlarmBoxId, TonePerUnitBoxId, LogFileBoxId})
            click(frame, box);
        typeText(frame, TimeLimitSpinId, "45");
        // The edits did reach the controls.
        EXPECT_FALSE(view(frame, AcousticAlarmBoxId).checked);
        EXPECT_TRUE(view(frame, LogFileBoxId).checked);
        EXPECT_EQ(view(frame, TimeLimitSpinId).text, "45");
        m.click(CancelButtonId);
    });
    EXPECT_EQ(result, CancelButtonId);
    EXPECT_EQ(current(), before);
}

TEST_F(SetupDialogTest, EscapeStoresNothing) {
    const Settings before{30, 0, 1, 0, 1};
    store(before);
    runModally([](Modal& m) {
        click(*m.frame(), MessageAlarmBoxId);
        typeText(*m.frame(), TimeLimitSpinId, "7");
        m.pressKey("Escape");
        // If Escape did not close the dialog, the test records a failure and clicks Cancel so the
        // modal run still ends.
        if (frameView(*m.frame()).visible) {
            ADD_FAILURE() << "Escape left the dialog open";
            m.click(CancelButtonId);
        }
    });
    EXPECT_EQ(current(), before);
}

TEST_F(SetupDialogTest, EmptyFieldStoresZero) {
    store({30, 0, 0, 0, 0});
    runModally([](Modal& m) {
        typeText(*m.frame(), TimeLimitSpinId, "");
        m.click(OkButtonId);
    });
    // Only the limit is checked: clearing the field and pressing OK stores 0 minutes.
    EXPECT_EQ(timeLimitMinutes, 0u);
}

struct OkRow : rows::Named {
    Settings before;
    Settings after;
};

class SetupDialogOkUnchanged : public SetupDialogTest,
                               public ::testing::WithParamInterface<OkRow> {};

// With no user edits, OK maps each nonzero flag, including 5, 7 and -3, to 1. The limit is copied
// through, even 1500 or 4294967295.
TEST_P(SetupDialogOkUnchanged, StoresTheSameValuesWithFlagsAsOneOrZero) {
    store(GetParam().before);
    unsigned long result = runModally([](Modal& m) { m.click(OkButtonId); });
    EXPECT_EQ(result, OkButtonId);
    EXPECT_EQ(current(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SetupDialogOkUnchanged,
    ::testing::Values(
        OkRow{"PlainValues", {20, 1, 0, 1, 0}, {20, 1, 0, 1, 0}},
        OkRow{"FlagOfFiveBecomesOne", {20, 5, 0, 0, 0}, {20, 1, 0, 0, 0}},
        OkRow{"OtherNonZeroFlagsBecomeOne", {20, 7, -3, 2, 5}, {20, 1, 1, 1, 1}},
        OkRow{"LimitAboveRangeKept", {1500, 0, 0, 0, 0}, {1500, 0, 0, 0, 0}},
        OkRow{"LargestStoredLimitKept", {4294967295u, 0, 0, 0, 0}, {4294967295u, 0, 0, 0, 0}},
        OkRow{"NoLimitKept", {0, 1, 1, 1, 1}, {0, 1, 1, 1, 1}}),
    rows::byName);

TEST_F(SetupDialogTest, OtherCommandsAreNotConsumedAndStoreNothing) {
    const Settings before{30, 0, 0, 0, 0};
    store(before);
    bool consumed = true;
    unsigned long result = runModally([&consumed](Modal& m) {
        click(*m.frame(), AcousticAlarmBoxId);
        // DID_OK is sent as a raw WM_COMMAND after a box change, to show that the dialog's own
        // handling does not take it.
        IEvent event(m.frame(), WM_COMMAND, DID_OK);
        consumed = m.frame()->dispatch(event);
        // Unconsumed, it reaches the frame's default processing, which dismisses with its id.
        if (frameView(*m.frame()).visible)
            m.click(CancelButtonId);
    });
    // The dismissal came from the frame's default processing, yet the acoustic change was not
    // stored.
    EXPECT_EQ(result, DID_OK);
    EXPECT_FALSE(consumed);
    EXPECT_EQ(current(), before);
}

} // namespace
