// Modal runs of dialogs and message boxes: results, the owner held, timers going on, nesting,
// and the application's end. Frames come from the program's templates by their named ids; what
// hangs on the order of the tab stops or on a control's text, from a sample template.
#include "Controls.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IMessageBox.h"
#include "NamedRow.h"
#include "SampleTemplates.h"
#include "Testing.h"
#include "WindowTimer.h"
#include "zelvano.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Records the id of every command it receives, in arrival order and with repeats kept. The
// constructor's flag is the handled result: true stops the command there, while false lets it go
// on to the window's default processing, as DialogCancel needs.
class Commands : public ICommandHandler {
public:
    explicit Commands(bool consume = true) : consume_(consume) {}
    std::vector<unsigned long> ids;

protected:
    // The return value is what the handler chain reads as "handled", so it decides whether a
    // DID_CANCEL still ends the run.
    bool command(ICommandEvent& event) override {
        ids.push_back(event.commandId());
        return consume_;
    }

private:
    bool consume_;
};

// Calls a function for every timer event of one timer id.
class OnTimer : public IHandler {
public:
    OnTimer(unsigned long id, std::function<void()> action) : id_(id), action_(std::move(action)) {}
    bool dispatchHandlerEvent(IEvent& event) override {
        // For WM_TIMER, parameter1 carries the id given to WinStartTimer. Events of other ids and
        // other kinds return false, so other handlers on the same window still see them.
        if (event.eventId() != WM_TIMER || event.parameter1() != id_)
            return false;
        action_();
        return true;
    }

private:
    unsigned long id_;
    std::function<void()> action_;
};

// Ends a run that a broken layer would never end, so a failure fails instead of hanging. It
// asserts nothing about time.
void guard(IFrameWindow& dialog) {
    // The single shot is tied to the dialog's widget, so it goes away with that widget if the
    // dialog is destroyed first.
    QTimer::singleShot(10000, dialog.widget(), [&dialog] { dialog.dismiss(0); });
}

} // namespace

class ModalRuns : public ::testing::Test {
protected:
    // A handler still queued by whenModal means a modal run the test set it up for never started.
    void TearDown() override {
        EXPECT_EQ(pendingModalHandlers(), 0) << "every queued modal handler ran";
        processEvents();
    }
};

// The tick count is exact, not a lower bound. The timer goes on firing after the run ends, but no
// loop runs between showModally returning and the check, so later ticks are not yet counted.
TEST_F(ModalRuns, ReturnsTheDismissResultWhileTheOwnersTimerKeepsDelivering) {
    IFrameWindow meter(MainDialogId);
    IFrameWindow about(AboutDialogId, IWindow::desktopWindow(), &meter);
    int ticks = 0;
    // The owner's own timer, through the application's loop, ends the dialog's run.
    OnTimer onTimer(7, [&] {
        // Only the third tick dismisses. Ticks that arrive after it, until WinStopTimer, only add
        // to the count, which the check after the run does not see.
        if (++ticks == 3)
            about.dismiss(OkButtonId);
    });
    onTimer.handleEventsFor(&meter);
    // Timer id 7 must match OnTimer's id, and meter is the window whose handler receives it. The
    // 10 is the interval, about 30 in total until the third tick.
    WinStartTimer(IThread::current().anchorBlock(), meter.handle(), 7, 10);
    guard(about);
    EXPECT_EQ(about.showModally(), OkButtonId);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(frameView(about).visible);
    WinStopTimer(IThread::current().anchorBlock(), meter.handle(), 7);
}

// Runs the loop until done() holds; a guard ends it after 10 s so that a failure fails instead
// of hanging. Nothing is asserted about time.
bool runUntil(const std::function<bool()>& done) {
    // A nested loop lets runUntil be called from inside a modal run, as the box handler below
    // does, while every event, timer ticks included, keeps being dispatched. done() is polled
    // about every millisecond.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.exit(0);
    });
    poll.start(1);
    // The guard exits with 1, so the result is true only when done() held. Its context is the
    // loop, so it is dropped once runUntil returns.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// The first tick opens a box from inside its own handler. Ticks 2 and 3 can reach the box's
// handler only if the box's run dispatches that same timer while the first tick's handler is still
// on the stack.
TEST_F(ModalRuns, MessageBoxOpenedByATimerEventStillGetsThatTimersEvents) {
    // As the time-limit box: opened inside a tick, while further ticks go on arriving.
    IFrameWindow meter(MainDialogId);
    int ticks = 0;
    bool boxReturned = false;
    OnTimer onTimer(1, [&] {
        // Only the first tick opens a box. Without this, each later tick would open a further
        // nested box.
        if (++ticks > 1)
            return;
        // Queued before show, this handler is taken by the box's run. It clicks OK only after two
        // more ticks have come.
        whenModal([&](Modal& box) {
            EXPECT_TRUE(runUntil([&] { return ticks >= 3; })) << "ticks inside the box";
            box.click(DID_OK);
        });
        IMessageBox(&meter).show("Limit", IMessageBox::okButton);
        boxReturned = true;
    });
    onTimer.handleEventsFor(&meter);
    WinStartTimer(IThread::current().anchorBlock(), meter.handle(), 1, 5);
    // The outer loop ends once the first tick's handler has returned from the box.
    EXPECT_TRUE(runUntil([&] { return boxReturned; }));
    EXPECT_GE(ticks, 3);
    WinStopTimer(IThread::current().anchorBlock(), meter.handle(), 1);
}

// While the dialog runs, the owner as a whole is disabled: neither a click nor a mnemonic reaches
// its handler. Its buttons still report themselves enabled, so they are held, not greyed.
TEST_F(ModalRuns, OwnerIsHeldDuringTheRunAndFreeAfterIt) {
    const sample::Templates samples;
    IFrameWindow owner(sample::MainId);
    Commands ownerCommands;
    ownerCommands.handleEventsFor(&owner);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &owner);
    whenModal([&](Modal& modal) {
        EXPECT_FALSE(modal.isMessageBox());
        EXPECT_EQ(modal.title(), "Sample dialog");
        EXPECT_TRUE(dialog.isModal());
        EXPECT_FALSE(frameView(owner).enabled);
        EXPECT_FALSE(owner.isEnabled());
        click(owner, sample::FirstButton);
        // Alt+F is the mnemonic of FirstButton, whose text marks F with a tilde.
        pressKey(owner, "Alt+F"); // "~First"
        EXPECT_TRUE(ownerCommands.ids.empty()) << "neither click nor mnemonic reached the owner";
        EXPECT_TRUE(view(owner, sample::FirstButton).enabled) << "held, not greyed";
        modal.click(sample::Cancel);
    });
    EXPECT_EQ(dialog.showModally(), sample::Cancel);
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(frameView(owner).enabled);
    click(owner, sample::FirstButton);
    pressKey(owner, "Alt+F");
    // Two entries: one from the click and one from the mnemonic.
    EXPECT_EQ(ownerCommands.ids,
              (std::vector<unsigned long>{sample::FirstButton, sample::FirstButton}))
        << "after the run, both reach it";
}

TEST_F(ModalRuns, MessageBoxInsideADialogLeavesTheDialogModalAndItsOwnerHeld) {
    IFrameWindow meter(MainDialogId);
    IFrameWindow about(AboutDialogId, IWindow::desktopWindow(), &meter);
    startJournal();
    // This handler belongs to the About run. The one queued inside it is taken by the box's run,
    // which the show call below starts.
    whenModal([&](Modal& dialog) {
        whenModal([](Modal& box) {
            EXPECT_TRUE(box.isMessageBox());
            box.click(DID_OK);
        });
        // Owned by the meter, as the time-limit box is, while the dialog runs.
        IMessageBox(&meter).show("Limit", IMessageBox::okButton | IMessageBox::informationIcon);
        EXPECT_TRUE(about.isModal());
        EXPECT_FALSE(frameView(meter).enabled);
        EXPECT_TRUE(frameView(about).enabled);
        dialog.click(OkButtonId);
    });
    EXPECT_EQ(about.showModally(), OkButtonId);
    EXPECT_TRUE(frameView(meter).enabled);
    // The journal holds exactly one entry, naming the box by its owner's title and its text.
    EXPECT_EQ(takeJournal(),
              (std::vector<std::string>{"box " + frameView(meter).title + ": Limit"}));
}

TEST_F(ModalRuns, MessageBoxShowsTextIconAndOkTitledWithItsOwner) {
    IFrameWindow meter(MainDialogId);
    whenModal([&](Modal& box) {
        EXPECT_EQ(box.title(), frameView(meter).title);
        EXPECT_EQ(box.text(), "Die als Zeitgrenze angebene Zeit wurde erreicht !");
        // A box has no frame of its own, so its QMessageBox is found among the visible top-level
        // widgets. If several are visible, the last one found wins.
        EXPECT_EQ(box.frame(), nullptr);
        QMessageBox* qbox = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<QMessageBox*>(window))
                qbox = qobject_cast<QMessageBox*>(window);
        EXPECT_NE(qbox, nullptr);
        if (qbox) {
            EXPECT_EQ(qbox->icon(), QMessageBox::Information);
            EXPECT_EQ(qbox->buttons().size(), 1);
            // The owner is tied to the box only as a transient parent of its window, not as a Qt
            // parent.
            EXPECT_EQ(qbox->parentWidget(), nullptr) << "no Qt parent: the owner stays apart";
            EXPECT_EQ(qbox->windowHandle()->transientParent(), meter.widget()->windowHandle());
        }
        box.click(DID_OK);
    });
    IMessageBox box(&meter);
    EXPECT_EQ(box.show("Die als Zeitgrenze angebene Zeit wurde erreicht !",
                       IMessageBox::okButton | IMessageBox::informationIcon),
              IMessageBox::ok);
    EXPECT_TRUE(frameView(meter).enabled);
}

TEST_F(ModalRuns, EscapeClosesAMessageBox) {
    IFrameWindow meter(MainDialogId);
    // With OK as its only button, Escape still returns ok.
    whenModal([](Modal& box) { box.pressKey("Escape"); });
    EXPECT_EQ(IMessageBox(&meter).show("x", IMessageBox::okButton), IMessageBox::ok);
}

// act runs inside the dialog's modal run and must end it with a cancel.
struct CancelRow : rows::Named {
    std::function<void(Modal&)> act;
};

class DialogCancel : public ModalRuns, public ::testing::WithParamInterface<CancelRow> {};

TEST_P(DialogCancel, EndsTheRunWithDidCancel) {
    const sample::Templates samples;
    IFrameWindow owner(sample::MainId);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &owner);
    // The handler returns false, so DID_CANCEL goes on to the default processing that ends the
    // run. ids shows it was seen exactly once, whichever way the dialog was cancelled.
    Commands passOn(false); // sees the command, leaves it to the dialog's default processing
    passOn.handleEventsFor(&dialog);
    dialog.setFocus();
    whenModal(GetParam().act);
    EXPECT_EQ(dialog.showModally(), DID_CANCEL);
    EXPECT_EQ(passOn.ids, (std::vector<unsigned long>{DID_CANCEL}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogCancel,
    ::testing::Values(CancelRow{"Escape", [](Modal& m) { m.pressKey("Escape"); }},
                      CancelRow{"EscapeWithFocusOnTheSpinField",
                                [](Modal& m) {
                                    // The click puts the focus on the spin field, so Escape is
                                    // tested while a control that takes keys has the focus.
                                    click(*m.frame(), sample::Spin);
                                    m.pressKey("Escape");
                                }},
                      CancelRow{"EscapeWithFocusOnAPushButton",
                                [](Modal& m) {
                                    // From the first check box, where setFocus put the focus, the
                                    // tab order is spin, the other check box, then ~Ok, so the
                                    // third Tab lands on Ok.
                                    m.pressKey("Tab");
                                    m.pressKey("Tab");
                                    m.pressKey("Tab"); // onto ~Ok
                                    EXPECT_EQ(focusedControlId(*m.frame()), sample::Ok);
                                    m.pressKey("Escape");
                                }},
                      CancelRow{"WindowManagerClose",
                                [](Modal& m) { m.frame()->widget()->close(); }},
                      CancelRow{"FrameClose", [](Modal& m) { m.frame()->close(); }}),
    rows::byName);

// The handler consumes the DID_CANCEL that Escape sends, so the run goes on until dismiss ends it
// with OK.
TEST_F(ModalRuns, ConsumedCancelKeepsTheDialogOpen) {
    IFrameWindow meter(MainDialogId);
    IFrameWindow setup(SetupDialogId, IWindow::desktopWindow(), &meter);
    Commands consume(true);
    consume.handleEventsFor(&setup);
    whenModal([&](Modal& m) {
        m.pressKey("Escape");
        EXPECT_TRUE(setup.isModal());
        setup.dismiss(OkButtonId);
    });
    EXPECT_EQ(setup.showModally(), OkButtonId);
}

TEST_F(ModalRuns, EnterPressesOnlyTheFocusedButton) {
    const sample::Templates samples;
    IFrameWindow owner(sample::MainId);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &owner);
    ICheckBox alarm(sample::AlarmBox, &dialog);
    dialog.setFocus(); // on the first check box
    whenModal([&](Modal& m) {
        // The sample dialog has no default button, so Return on the check box neither ends the run
        // nor toggles the box.
        m.pressKey("Return");
        EXPECT_TRUE(dialog.isModal()) << "no default button";
        EXPECT_FALSE(alarm.isSelected());
        for (int i = 0; i < 4; ++i)
            m.pressKey("Tab"); // spin, the other check box, ~Ok, Cancel
        EXPECT_EQ(focusedControlId(dialog), sample::Cancel);
        m.pressKey("Return");
    });
    EXPECT_EQ(dialog.showModally(), sample::Cancel);
}

TEST_F(ModalRuns, MnemonicPressesTheDialogsButton) {
    const sample::Templates samples;
    IFrameWindow owner(sample::MainId);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &owner);
    // The mnemonic presses Ok without the focus being on it.
    whenModal([](Modal& m) { m.pressKey("Alt+O"); }); // "~Ok"
    EXPECT_EQ(dialog.showModally(), sample::Ok);
}

// Both handlers are queued before either run starts. Each run takes the next one in queue order:
// the first goes to About and clicks OK, the second goes to Setup and clicks Cancel.
TEST_F(ModalRuns, HandlersRunInOrderEachInItsOwnRun) {
    IFrameWindow meter(MainDialogId);
    std::vector<std::string> titles;
    whenModal([&](Modal& m) {
        titles.push_back(m.title());
        m.click(OkButtonId);
    });
    whenModal([&](Modal& m) {
        titles.push_back(m.title());
        m.click(CancelButtonId);
    });
    IFrameWindow about(AboutDialogId, IWindow::desktopWindow(), &meter);
    EXPECT_EQ(about.showModally(), OkButtonId);
    IFrameWindow setup(SetupDialogId, IWindow::desktopWindow(), &meter);
    EXPECT_EQ(setup.showModally(), CancelButtonId);
    EXPECT_EQ(titles, (std::vector<std::string>{frameView(about).title, frameView(setup).title}));
}

TEST_F(ModalRuns, DialogDestroyedDuringItsRunEndsTheRun) {
    IFrameWindow meter(MainDialogId);
    auto* setup = new IFrameWindow(SetupDialogId, IWindow::desktopWindow(), &meter);
    // Deleting the dialog inside its own run ends the run with DID_CANCEL, and the owner is
    // enabled again.
    whenModal([&](Modal&) { delete setup; });
    EXPECT_EQ(setup->showModally(), DID_CANCEL);
    EXPECT_TRUE(frameView(meter).enabled);
}

// --- The owner's focus around a run ----------------------------------------------------------

// As a dialog command does it: the button is disabled, the dialog runs, the button is enabled.
TEST_F(ModalRuns, FocusedButtonDisabledForARunHasTheFocusAgainOnceEnabledAfterIt) {
    IFrameWindow meter(MainDialogId);
    Commands commands;
    commands.handleEventsFor(&meter);
    IPushButton about(AboutButtonId, &meter);
    processEvents();
    // The click gives the About button the focus and sends its command, the only entry expected
    // before the run.
    click(meter, AboutButtonId);
    about.disable();
    // A disabled focused button leaves the frame with no focused control. Return and Space then go
    // nowhere, not to a neighbour.
    EXPECT_EQ(focusedControlId(meter), 0u) << "no neighbour took the focus";
    pressKey(meter, "Return");
    pressKey(meter, "Space");
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{AboutButtonId}))
        << "no neighbour took the keys";

    IFrameWindow dialog(AboutDialogId, IWindow::desktopWindow(), &meter);
    whenModal([](Modal& m) { m.pressKey("Return"); });
    EXPECT_EQ(dialog.showModally(), OkButtonId);
    about.enable();
    // Enabling the button gives it back the focus it had when it was disabled, even with a modal
    // run in between.
    EXPECT_EQ(focusedControlId(meter), AboutButtonId);
    pressKey(meter, "Return");
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{AboutButtonId, AboutButtonId}));
}

// The contrast with the test above: once Tab has moved the focus on to Stop, enabling Start does
// not take the focus back.
TEST_F(ModalRuns, FocusMovedOnWhileAControlWasDisabledStaysWhereItWent) {
    IFrameWindow meter(MainDialogId);
    IPushButton start(StartButtonId, &meter);
    meter.setFocus();
    processEvents();
    start.disable();
    pressKey(meter, "Tab");
    EXPECT_EQ(focusedControlId(meter), StopButtonId);
    start.enable();
    EXPECT_EQ(focusedControlId(meter), StopButtonId);
}

TEST_F(ModalRuns, ClickOnTheHeldOwnerLeavesItsFocusWhereItWas) {
    IFrameWindow meter(MainDialogId);
    Commands commands;
    commands.handleEventsFor(&meter);
    meter.setFocus(); // on Start
    processEvents();
    IFrameWindow about(AboutDialogId, IWindow::desktopWindow(), &meter);
    whenModal([&](Modal& m) {
        // Exit is clicked while the owner is held. Neither its command nor a focus change may come
        // of it, so after the run Return still reaches Start alone.
        click(meter, ExitButtonId); // Exit, held back
        m.click(OkButtonId);
    });
    about.showModally();
    EXPECT_EQ(focusedControlId(meter), StartButtonId);
    pressKey(meter, "Return");
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{StartButtonId}));
}

// --- The owner's activation during a run -------------------------------------------------------

namespace {

// Counts the activations of one window.
class Activations : public QObject {
public:
    // Only counts: returning false lets every event, activations included, go on to the window.
    explicit Activations(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

} // namespace

// The window manager activates the held owner (a title-bar click, Alt+Tab): the activation goes
// on to the dialog, once, and the keys reach the dialog.
TEST_F(ModalRuns, OwnerActivatedDuringTheRunHandsTheActivationToTheDialog) {
    IFrameWindow meter(MainDialogId);
    IFrameWindow setup(SetupDialogId, IWindow::desktopWindow(), &meter);
    Activations ofMeter(meter.widget()), ofSetup(setup.widget());
    guard(setup);
    whenModal([&](Modal& m) {
        processEvents();
        ASSERT_TRUE(setup.hasFocus());
        // The counts are taken here, so only the activation that follows is counted, not those
        // from opening the dialog.
        const int meterBefore = ofMeter.count, setupBefore = ofSetup.count;
        activateByWindowManager(meter);
        // Several passes, so that any further activation, such as one handed back to the owner, is
        // counted before the checks.
        for (int i = 0; i < 5; ++i)
            processEvents();
        EXPECT_EQ(ofMeter.count, meterBefore + 1) << "the window manager's activation arrived";
        EXPECT_EQ(ofSetup.count, setupBefore + 1) << "handed over once, not back and forth";
        EXPECT_TRUE(setup.hasFocus());
        EXPECT_FALSE(meter.hasFocus());
        pressKeyOnKeyboard("Escape");
        EXPECT_FALSE(frameView(setup).visible) << "Escape reached the dialog";
        // If Escape did not close the dialog, clicking Cancel still ends the run, so the failure
        // is reported instead of the run hanging.
        if (frameView(setup).visible)
            m.click(CancelButtonId);
    });
    EXPECT_EQ(setup.showModally(), DID_CANCEL);
}

TEST_F(ModalRuns, OwnerActivatedUnderABoxHandsTheActivationToTheBox) {
    IFrameWindow meter(MainDialogId);
    IFrameWindow about(AboutDialogId, IWindow::desktopWindow(), &meter);
    bool boxActive = false, closedByEscape = false;
    guard(about);
    whenModal([&](Modal& dialog) {
        whenModal([&](Modal& box) {
            activateByWindowManager(meter);
            processEvents();
            // The active window is taken before Escape. closedByEscape holds only if that window
            // was a box and is hidden afterwards.
            auto* active = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            boxActive = active != nullptr;
            pressKeyOnKeyboard("Escape");
            closedByEscape = active && !active->isVisible();
            if (!closedByEscape)
                box.click(DID_OK);
        });
        IMessageBox(&meter).show("Limit", IMessageBox::okButton);
        dialog.click(OkButtonId);
    });
    EXPECT_EQ(about.showModally(), OkButtonId);
    EXPECT_TRUE(boxActive);
    EXPECT_TRUE(closedByEscape);
}

TEST_F(ModalRuns, ClosingTheMainWindowEndsTheApplicationsLoopAndTheModalRunsInIt) {
    IFrameWindow meter(MainDialogId);
    unsigned long result = 0;
    bool returned = false;
    // The posted call runs only once the application's loop has started, so About's modal run is
    // nested in that loop.
    QTimer::singleShot(0, meter.widget(), [&] {
        IFrameWindow about(AboutDialogId, IWindow::desktopWindow(), &meter);
        // Closing the main window from inside the run ends both the application's loop and the
        // modal run. The run returns DID_CANCEL.
        whenModal([&](Modal&) { meter.close(); });
        result = about.showModally();
        returned = true;
    });
    IApplication::current().run();
    processEvents(); // the posted call returns from its modal run here at the latest
    EXPECT_TRUE(returned);
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_FALSE(frameView(meter).visible);
}
