// Events of real clicks and keys, and the handler rules: newest first, consumed events stop,
// destroyed handlers and windows leave no dangling references. Frames come from the program's
// templates by their named ids; what hangs on a control's text, from a sample template.
#include "Controls.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "NamedRow.h"
#include "SampleTemplates.h"
#include "Testing.h"
#include "zelvano.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

using Log = std::vector<std::string>;

// Writes "name:event:parameter1" for every event it is offered; consumes when told to.
class Recorder : public IHandler {
public:
    // The log is held by reference, so it must outlive the recorder. Each test here declares its
    // Log before its Recorder.
    Recorder(std::string name, Log& log, bool consume = false)
        : name_(std::move(name)), log_(log), consume_(consume) {}
    // Logs the event id and its first parameter, remembers the event's window, and returns
    // consume_. A true return is what stops the event from reaching older handlers and default
    // processing.
    bool dispatchHandlerEvent(IEvent& event) override {
        log_.push_back(name_ + ":" + std::to_string(event.eventId()) + ":" +
                       std::to_string(event.parameter1()));
        lastWindow = event.window();
        return consume_;
    }
    // The window of the last event offered. It stays null until the first event arrives.
    IWindow* lastWindow = nullptr;

private:
    std::string name_;
    Log& log_;
    bool consume_;
};

// Builds the exact line a Recorder named name writes for a WM_COMMAND whose first parameter is the
// control id.
std::string command(const char* name, unsigned long id) {
    return std::string(name) + ":" + std::to_string(WM_COMMAND) + ":" + std::to_string(id);
}

// The lines Selections writes.
std::string selectedLine(unsigned long id) {
    return "selected " + std::to_string(id);
}
std::string enterLine(unsigned long id) {
    return "enter " + std::to_string(id);
}

// Records each enter and selected notification. selected returns true, so this handler consumes
// each selection; an enter also logs a selected line through the base class.
class Selections : public ISelectHandler {
public:
    Log log;

protected:
    bool enter(IControlEvent& event) override {
        log.push_back(enterLine(event.controlId()));
        return ISelectHandler::enter(event); // which passes it on to selected
    }
    bool selected(IControlEvent& event) override {
        log.push_back(selectedLine(event.controlId()));
        return true;
    }
};

// Records every command id in arrival order and consumes each command.
class Commands : public ICommandHandler {
public:
    std::vector<unsigned long> ids;

protected:
    bool command(ICommandEvent& event) override {
        ids.push_back(event.commandId());
        return true;
    }
};

} // namespace

TEST(Handlers, PushButtonClickReachesTheCommandHandlerWithItsId) {
    IFrameWindow meter(MainDialogId);
    Commands commands;
    commands.handleEventsFor(&meter);
    click(meter, SetupButtonId);
    click(meter, ExitButtonId);
    // The ids arrive in click order, which shows that each click is delivered as it happens.
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{SetupButtonId, ExitButtonId}));
}

TEST(Handlers, EventCarriesTheWindowItWasSentTo) {
    IFrameWindow meter(MainDialogId);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    click(meter, StartButtonId);
    EXPECT_EQ(recorder.lastWindow, &meter);
}

// A disabled button sends no command, and its view reports it as disabled.
TEST(Handlers, DisabledButtonSendsNothing) {
    IFrameWindow meter(MainDialogId);
    Commands commands;
    commands.handleEventsFor(&meter);
    IPushButton(StopButtonId, &meter).disable();
    click(meter, StopButtonId);
    EXPECT_TRUE(commands.ids.empty());
    EXPECT_FALSE(view(meter, StopButtonId).enabled);
}

// One handler-order scenario. The two flags set each recorder's return value, change (which may be
// null) alters the handlers after both are attached, offered is the exact log expected, and
// dismissed says whether Cancel closed the dialog.
struct OfferRow : rows::Named {
    bool firstConsumes, secondConsumes;
    // What happens to the two handlers between attaching (first, then second) and the click.
    std::function<void(std::unique_ptr<Recorder>& first, std::unique_ptr<Recorder>& second,
                       IWindow& dialog)>
        change;
    Log offered;
    bool dismissed; // the dialog's default processing got the command
};

class HandlerOffers : public ::testing::TestWithParam<OfferRow> {};

TEST_P(HandlerOffers, ClickOnCancelIsOfferedAsTheRulesSay) {
    const OfferRow& row = GetParam();
    IFrameWindow meter(MainDialogId);
    // The setup dialog is owned by the meter frame. Cancel on it is clicked only after both
    // recorders are attached, in the order first then second.
    IFrameWindow setup(SetupDialogId, IWindow::desktopWindow(), &meter);
    Log log;
    // Both recorders are heap-held so that a row's change can destroy one outright. log is
    // declared earlier, so it outlives both recorders.
    auto first = std::make_unique<Recorder>("first", log, row.firstConsumes);
    auto second = std::make_unique<Recorder>("second", log, row.secondConsumes);
    first->handleEventsFor(&setup);
    second->handleEventsFor(&setup);
    if (row.change)
        row.change(first, second, setup);
    click(setup, CancelButtonId);
    EXPECT_EQ(log, row.offered);
    EXPECT_EQ(frameView(setup).visible, !row.dismissed);
    // Only when default processing receives the command is the dialog hidden, with result() set to
    // CancelButtonId; otherwise result() stays 0 and the dialog stays shown.
    EXPECT_EQ(setup.result(), row.dismissed ? CancelButtonId : 0ul);
}

// Handlers are offered the event newest first. A consuming handler stops every older handler and
// default processing; a detached, destroyed or disabled handler is skipped; attaching an existing
// handler again moves it to the newest place, where it is offered exactly once.
INSTANTIATE_TEST_SUITE_P(
    Rules, HandlerOffers,
    ::testing::Values(
        OfferRow{"NewestFirstThenDefaultProcessing",
                 false,
                 false,
                 nullptr,
                 {command("second", CancelButtonId), command("first", CancelButtonId)},
                 true},
        OfferRow{"ConsumedByTheNewestReachesNoOther",
                 false,
                 true,
                 nullptr,
                 {command("second", CancelButtonId)},
                 false},
        OfferRow{"ConsumedByTheOlderSkipsDefaultProcessing",
                 true,
                 false,
                 nullptr,
                 {command("second", CancelButtonId), command("first", CancelButtonId)},
                 false},
        OfferRow{
            "DetachedHandlerIsNotOffered",
            false,
            true,
            [](auto&, auto& second, IWindow& dialog) { second->stopHandlingEventsFor(&dialog); },
            {command("first", CancelButtonId)},
            true},
        OfferRow{"DestroyedHandlerIsDetached",
                 false,
                 true,
                 [](auto&, auto& second, IWindow&) { second.reset(); },
                 {command("first", CancelButtonId)},
                 true},
        OfferRow{"DisabledHandlerIsPassedOver",
                 false,
                 true,
                 [](auto&, auto& second, IWindow&) { second->disable(); },
                 {command("first", CancelButtonId)},
                 true},
        OfferRow{"AttachedAgainIsOfferedOnceAsTheNewest",
                 false,
                 false,
                 [](auto& first, auto&, IWindow& dialog) { first->handleEventsFor(&dialog); },
                 {command("first", CancelButtonId), command("second", CancelButtonId)},
                 true}),
    rows::byName);

TEST(Handlers, HandlerDetachingAnotherDuringDispatchIsSafe) {
    IFrameWindow meter(MainDialogId);
    Log log;
    auto victim = std::make_unique<Recorder>("victim", log);
    // Attached after the victim, Killer is offered the click first and destroys the victim
    // mid-dispatch. It returns false, so dispatch goes on and must skip the destroyed handler
    // rather than call it.
    class Killer : public IHandler {
    public:
        explicit Killer(std::unique_ptr<Recorder>& victim) : victim_(victim) {}
        bool dispatchHandlerEvent(IEvent&) override {
            victim_.reset();
            return false;
        }

    private:
        // Holds a reference to the test's own pointer, so reset() destroys the same Recorder that
        // was attached.
        std::unique_ptr<Recorder>& victim_;
    } killer(victim);
    victim->handleEventsFor(&meter);
    killer.handleEventsFor(&meter);
    click(meter, StartButtonId);
    EXPECT_TRUE(log.empty());
}

TEST(Handlers, DestroyingAWindowDetachesItsHandlers) {
    Log log;
    Recorder recorder("r", log);
    IFrameWindow kept(MainDialogId);
    {
        // gone is destroyed at the end of this block, while recorder is still attached to it.
        IFrameWindow gone(MainDialogId);
        recorder.handleEventsFor(&gone);
        recorder.handleEventsFor(&kept);
    }
    processEvents();
    // Detaching from kept and attaching again goes through the recorder's list of windows after
    // gone has died. One click must then produce exactly one line.
    recorder.stopHandlingEventsFor(&kept); // still knows only live windows
    recorder.handleEventsFor(&kept);
    click(kept, StartButtonId);
    EXPECT_EQ(log, (Log{command("r", StartButtonId)}));
}

TEST(Handlers, RadioClickSelectsItClearsTheOthersAndNotifiesOnce) {
    IFrameWindow meter(MainDialogId);
    IRadioButton city(CityButtonId, &meter), fernzone(FernzoneButtonId, &meter);
    // City is selected by program before the handler is attached, so the log holds only what the
    // click causes.
    city.select(); // the program's select raises nothing
    Selections selections;
    selections.handleEventsFor(&meter);
    click(meter, FernzoneButtonId);
    EXPECT_TRUE(fernzone.isSelected());
    EXPECT_FALSE(city.isSelected());
    // Clicking Fernzone clears City, and the click gives a single selected line for Fernzone.
    EXPECT_EQ(selections.log, (Log{selectedLine(FernzoneButtonId)}));
    for (unsigned long other : {CityButtonId, Region50ButtonId, Region200ButtonId})
        EXPECT_FALSE(view(meter, other).checked) << other;
}

TEST(Handlers, ProgramSelectRaisesNoNotification) {
    IFrameWindow meter(MainDialogId);
    Selections selections;
    selections.handleEventsFor(&meter);
    // A selection made by the program checks the radio button but raises no notification.
    IRadioButton(Region50ButtonId, &meter).select();
    EXPECT_TRUE(selections.log.empty());
    EXPECT_TRUE(view(meter, Region50ButtonId).checked);
}

TEST(Handlers, DoubleClickGivesOneClickThenOneEnterNotification) {
    IFrameWindow meter(MainDialogId);
    Selections selections;
    selections.handleEventsFor(&meter);
    doubleClick(meter, Region200ButtonId);
    // The select handler passes the enter notification on to selected.
    EXPECT_EQ(selections.log, (Log{selectedLine(Region200ButtonId), enterLine(Region200ButtonId),
                                   selectedLine(Region200ButtonId)}));
    EXPECT_TRUE(view(meter, Region200ButtonId).checked);
}

TEST(Handlers, CursorKeysMoveAmongTheRadioButtonsAndSelect) {
    IFrameWindow meter(MainDialogId);
    Selections selections;
    selections.handleEventsFor(&meter);
    // The click selects City and focuses it. Two Down presses then move the focus and the
    // selection to Region50 and then to Region200, each press logging its own selected line.
    click(meter, CityButtonId);
    pressKey(meter, "Down");
    pressKey(meter, "Down");
    EXPECT_EQ(focusedControlId(meter), Region200ButtonId);
    EXPECT_TRUE(view(meter, Region200ButtonId).checked);
    EXPECT_FALSE(view(meter, CityButtonId).checked);
    EXPECT_EQ(selections.log, (Log{selectedLine(CityButtonId), selectedLine(Region50ButtonId),
                                   selectedLine(Region200ButtonId)}));
}

TEST(Handlers, CheckBoxClickTogglesAndNotifies) {
    IFrameWindow meter(MainDialogId);
    IFrameWindow setup(SetupDialogId, IWindow::desktopWindow(), &meter);
    ICheckBox logFile(LogFileBoxId, &setup);
    Selections selections;
    selections.handleEventsFor(&setup);
    // Each click toggles the check box and logs one selected line, so two clicks leave it cleared.
    click(setup, LogFileBoxId);
    EXPECT_TRUE(logFile.isSelected());
    click(setup, LogFileBoxId);
    EXPECT_FALSE(logFile.isSelected());
    EXPECT_EQ(selections.log, (Log{selectedLine(LogFileBoxId), selectedLine(LogFileBoxId)}));
    // select() checks the box by program, and the view reflects it.
    logFile.select();
    EXPECT_TRUE(view(setup, LogFileBoxId).checked);
}

TEST(Handlers, AltAndTheMnemonicLetterPressesTheButtonAtOnce) {
    const sample::Templates samples;
    IFrameWindow frame(sample::MainId);
    Commands commands;
    commands.handleEventsFor(&frame);
    // Alt with the mnemonic letter sends the command at once, in the order the keys are pressed.
    pressKey(frame, "Alt+F"); // "~First"
    pressKey(frame, "Alt+L"); // "~Last"
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{sample::FirstButton, sample::LastButton}));
    IPushButton(sample::FirstButton, &frame).disable();
    pressKey(frame, "Alt+F");
    // Once FirstButton is disabled, Alt+F sends nothing, so only the two earlier commands remain.
    EXPECT_EQ(commands.ids.size(), 2u) << "a disabled button is not pressed";
}

TEST(Handlers, EnterPressesTheFocusedPushButtonOnly) {
    IFrameWindow meter(MainDialogId);
    Commands commands;
    commands.handleEventsFor(&meter);
    click(meter, Region50ButtonId); // focus on a radio button
    // With the focus on a radio button, Return presses no push button.
    pressKey(meter, "Return");
    EXPECT_TRUE(commands.ids.empty());
    click(meter, ViewButtonId);
    pressKey(meter, "Return");
    pressKey(meter, "Enter");
    // The click on View sends one command and leaves the focus there. Return and Enter then each
    // press View again, three commands in all.
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{ViewButtonId, ViewButtonId, ViewButtonId}));
}

TEST(Handlers, WindowManagerCloseOfTheMainWindowIsASystemCommandThenClose) {
    IFrameWindow meter(MainDialogId);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    meter.widget()->close();
    // Closing through the window widget logs a system command carrying SC_CLOSE, then WM_CLOSE
    // with parameter 0. Neither is consumed, so the frame hides.
    EXPECT_EQ(log, (Log{"r:" + std::to_string(WM_SYSCOMMAND) + ":" + std::to_string(SC_CLOSE),
                        "r:" + std::to_string(WM_CLOSE) + ":0"}));
    EXPECT_FALSE(frameView(meter).visible);
}

TEST(Handlers, ConsumedCloseKeepsTheMainWindow) {
    IFrameWindow meter(MainDialogId);
    Log log;
    Recorder recorder("r", log, true);
    recorder.handleEventsFor(&meter);
    meter.widget()->close();
    // A handler that consumes the close keeps the main window shown.
    EXPECT_TRUE(frameView(meter).visible);
}

TEST(Handlers, CloseIsPostedNotSent) {
    IFrameWindow meter(MainDialogId);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    // close() only posts the close. Nothing is offered and the frame stays shown until
    // processEvents runs.
    meter.close();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(frameView(meter).visible);
    processEvents();
    EXPECT_EQ(log, (Log{"r:" + std::to_string(WM_CLOSE) + ":0"}));
    EXPECT_FALSE(frameView(meter).visible);
}

TEST(Handlers, EscapeOnTheMainWindowDoesNothing) {
    IFrameWindow meter(MainDialogId);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    meter.setFocus();
    pressKey(meter, "Escape");
    // Escape on the main window is offered to no handler and leaves the window shown.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(frameView(meter).visible);
}
