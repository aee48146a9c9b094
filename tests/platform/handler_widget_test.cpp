// Events of real clicks and keys, and the handler rules: newest first, consumed events stop,
// destroyed handlers and windows leave no dangling references.
#include "Controls.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "NamedRow.h"
#include "Testing.h"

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
    Recorder(std::string name, Log& log, bool consume = false)
        : name_(std::move(name)), log_(log), consume_(consume) {}
    bool dispatchHandlerEvent(IEvent& event) override {
        log_.push_back(name_ + ":" + std::to_string(event.eventId()) + ":" +
                       std::to_string(event.parameter1()));
        lastWindow = event.window();
        return consume_;
    }
    IWindow* lastWindow = nullptr;

private:
    std::string name_;
    Log& log_;
    bool consume_;
};

std::string command(const char* name, unsigned long id) {
    return std::string(name) + ":" + std::to_string(WM_COMMAND) + ":" + std::to_string(id);
}

class Selections : public ISelectHandler {
public:
    Log log;

protected:
    bool enter(IControlEvent& event) override {
        log.push_back("enter " + std::to_string(event.controlId()));
        return ISelectHandler::enter(event); // which passes it on to selected
    }
    bool selected(IControlEvent& event) override {
        log.push_back("selected " + std::to_string(event.controlId()));
        return true;
    }
};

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
    IFrameWindow meter(100);
    Commands commands;
    commands.handleEventsFor(&meter);
    click(meter, 120);
    click(meter, 104);
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{120, 104}));
}

TEST(Handlers, EventCarriesTheWindowItWasSentTo) {
    IFrameWindow meter(100);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    click(meter, 101);
    EXPECT_EQ(recorder.lastWindow, &meter);
}

TEST(Handlers, DisabledButtonSendsNothing) {
    IFrameWindow meter(100);
    Commands commands;
    commands.handleEventsFor(&meter);
    IPushButton(102, &meter).disable();
    click(meter, 102);
    EXPECT_TRUE(commands.ids.empty());
    EXPECT_FALSE(view(meter, 102).enabled);
}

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
    IFrameWindow meter(100);
    IFrameWindow setup(200, IWindow::desktopWindow(), &meter);
    Log log;
    auto first = std::make_unique<Recorder>("first", log, row.firstConsumes);
    auto second = std::make_unique<Recorder>("second", log, row.secondConsumes);
    first->handleEventsFor(&setup);
    second->handleEventsFor(&setup);
    if (row.change)
        row.change(first, second, setup);
    click(setup, 212);
    EXPECT_EQ(log, row.offered);
    EXPECT_EQ(frameView(setup).visible, !row.dismissed);
    EXPECT_EQ(setup.result(), row.dismissed ? 212u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HandlerOffers,
    ::testing::Values(OfferRow{"NewestFirstThenDefaultProcessing",
                               false,
                               false,
                               nullptr,
                               {command("second", 212), command("first", 212)},
                               true},
                      OfferRow{"ConsumedByTheNewestReachesNoOther",
                               false,
                               true,
                               nullptr,
                               {command("second", 212)},
                               false},
                      OfferRow{"ConsumedByTheOlderSkipsDefaultProcessing",
                               true,
                               false,
                               nullptr,
                               {command("second", 212), command("first", 212)},
                               false},
                      OfferRow{"DetachedHandlerIsNotOffered",
                               false,
                               true,
                               [](auto&, auto& second, IWindow& dialog) {
                                   second->stopHandlingEventsFor(&dialog);
                               },
                               {command("first", 212)},
                               true},
                      OfferRow{"DestroyedHandlerIsDetached",
                               false,
                               true,
                               [](auto&, auto& second, IWindow&) { second.reset(); },
                               {command("first", 212)},
                               true},
                      OfferRow{"DisabledHandlerIsPassedOver",
                               false,
                               true,
                               [](auto&, auto& second, IWindow&) { second->disable(); },
                               {command("first", 212)},
                               true},
                      OfferRow{"AttachedAgainIsOfferedOnceAsTheNewest",
                               false,
                               false,
                               [](auto& first, auto&, IWindow& dialog) {
                                   first->handleEventsFor(&dialog);
                               },
                               {command("first", 212), command("second", 212)},
                               true}),
    rows::byName);

TEST(Handlers, HandlerDetachingAnotherDuringDispatchIsSafe) {
    IFrameWindow meter(100);
    Log log;
    auto victim = std::make_unique<Recorder>("victim", log);
    class Killer : public IHandler {
    public:
        explicit Killer(std::unique_ptr<Recorder>& victim) : victim_(victim) {}
        bool dispatchHandlerEvent(IEvent&) override {
            victim_.reset();
            return false;
        }

    private:
        std::unique_ptr<Recorder>& victim_;
    } killer(victim);
    victim->handleEventsFor(&meter);
    killer.handleEventsFor(&meter);
    click(meter, 101);
    EXPECT_TRUE(log.empty());
}

TEST(Handlers, DestroyingAWindowDetachesItsHandlers) {
    Log log;
    Recorder recorder("r", log);
    IFrameWindow kept(100);
    {
        IFrameWindow gone(100);
        recorder.handleEventsFor(&gone);
        recorder.handleEventsFor(&kept);
    }
    processEvents();
    recorder.stopHandlingEventsFor(&kept); // still knows only live windows
    recorder.handleEventsFor(&kept);
    click(kept, 101);
    EXPECT_EQ(log, (Log{command("r", 101)}));
}

TEST(Handlers, RadioClickSelectsItClearsTheOthersAndNotifiesOnce) {
    IFrameWindow meter(100);
    IRadioButton city(105, &meter), fernzone(108, &meter);
    city.select(); // the program's select raises nothing
    Selections selections;
    selections.handleEventsFor(&meter);
    click(meter, 108);
    EXPECT_TRUE(fernzone.isSelected());
    EXPECT_FALSE(city.isSelected());
    EXPECT_EQ(selections.log, (Log{"selected 108"}));
    for (unsigned long other : {105, 106, 107})
        EXPECT_FALSE(view(meter, other).checked) << other;
}

TEST(Handlers, ProgramSelectRaisesNoNotification) {
    IFrameWindow meter(100);
    Selections selections;
    selections.handleEventsFor(&meter);
    IRadioButton(106, &meter).select();
    EXPECT_TRUE(selections.log.empty());
    EXPECT_TRUE(view(meter, 106).checked);
}

TEST(Handlers, DoubleClickGivesOneClickThenOneEnterNotification) {
    IFrameWindow meter(100);
    Selections selections;
    selections.handleEventsFor(&meter);
    doubleClick(meter, 107);
    // The select handler passes the enter notification on to selected.
    EXPECT_EQ(selections.log, (Log{"selected 107", "enter 107", "selected 107"}));
    EXPECT_TRUE(view(meter, 107).checked);
}

TEST(Handlers, CursorKeysMoveAmongTheRadioButtonsAndSelect) {
    IFrameWindow meter(100);
    Selections selections;
    selections.handleEventsFor(&meter);
    click(meter, 105);
    pressKey(meter, "Down");
    pressKey(meter, "Down");
    EXPECT_EQ(focusedControlId(meter), 107u);
    EXPECT_TRUE(view(meter, 107).checked);
    EXPECT_FALSE(view(meter, 105).checked);
    EXPECT_EQ(selections.log, (Log{"selected 105", "selected 106", "selected 107"}));
}

TEST(Handlers, CheckBoxClickTogglesAndNotifies) {
    IFrameWindow meter(100);
    IFrameWindow setup(200, IWindow::desktopWindow(), &meter);
    ICheckBox logFile(201, &setup);
    Selections selections;
    selections.handleEventsFor(&setup);
    click(setup, 201);
    EXPECT_TRUE(logFile.isSelected());
    click(setup, 201);
    EXPECT_FALSE(logFile.isSelected());
    EXPECT_EQ(selections.log, (Log{"selected 201", "selected 201"}));
    logFile.select();
    EXPECT_TRUE(view(setup, 201).checked);
}

TEST(Handlers, AltAndTheMnemonicLetterPressesTheButtonAtOnce) {
    IFrameWindow meter(100);
    Commands commands;
    commands.handleEventsFor(&meter);
    pressKey(meter, "Alt+R"); // "Sta~rt"
    pressKey(meter, "Alt+X"); // "E~xit"
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{101, 104}));
    IPushButton(101, &meter).disable();
    pressKey(meter, "Alt+R");
    EXPECT_EQ(commands.ids.size(), 2u) << "a disabled button is not pressed";
}

TEST(Handlers, EnterPressesTheFocusedPushButtonOnly) {
    IFrameWindow meter(100);
    Commands commands;
    commands.handleEventsFor(&meter);
    click(meter, 106); // focus on a radio button
    pressKey(meter, "Return");
    EXPECT_TRUE(commands.ids.empty());
    click(meter, 103);
    pressKey(meter, "Return");
    pressKey(meter, "Enter");
    EXPECT_EQ(commands.ids, (std::vector<unsigned long>{103, 103, 103}));
}

TEST(Handlers, WindowManagerCloseOfTheMainWindowIsASystemCommandThenClose) {
    IFrameWindow meter(100);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    meter.widget()->close();
    EXPECT_EQ(log, (Log{"r:" + std::to_string(WM_SYSCOMMAND) + ":" + std::to_string(SC_CLOSE),
                        "r:" + std::to_string(WM_CLOSE) + ":0"}));
    EXPECT_FALSE(frameView(meter).visible);
}

TEST(Handlers, ConsumedCloseKeepsTheMainWindow) {
    IFrameWindow meter(100);
    Log log;
    Recorder recorder("r", log, true);
    recorder.handleEventsFor(&meter);
    meter.widget()->close();
    EXPECT_TRUE(frameView(meter).visible);
}

TEST(Handlers, CloseIsPostedNotSent) {
    IFrameWindow meter(100);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    meter.close();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(frameView(meter).visible);
    processEvents();
    EXPECT_EQ(log, (Log{"r:" + std::to_string(WM_CLOSE) + ":0"}));
    EXPECT_FALSE(frameView(meter).visible);
}

TEST(Handlers, EscapeOnTheMainWindowDoesNothing) {
    IFrameWindow meter(100);
    Log log;
    Recorder recorder("r", log);
    recorder.handleEventsFor(&meter);
    meter.setFocus();
    pressKey(meter, "Escape");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(frameView(meter).visible);
}
