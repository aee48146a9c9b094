/*
 * Drives the meter window by simulated clicks, keys, timer expiries and a settable clock, and
 * checks its five value fields, enabled buttons, timer, journal of sounds and message boxes, call
 * log and settings file. MeterWindowTest gives each test a directory of its own, cleared settings,
 * a journal and a clock at 10:00 on 2 May 1996. open() builds the window, writing a settings file
 * first when one is given. Modal runs are scripted by queuing handlers with whenModal before the
 * action that opens them, and standByForStrayModals, queued last, turns any unexpected one into a
 * failure. Settings reach the file only when the window is destroyed, so tests reset meter before
 * reading it.
 */
#include "CallLog.h"
#include "MeterSettings.h"
#include "MeterWindow.h"
#include "NamedRow.h"
#include "TempDirectory.h"
#include "TestClock.h"
#include "Testing.h"
#include "zelvano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

using Fields = std::array<std::string, 5>; // 114, 115, 116, 117, 126
using Journal = std::vector<std::string>;
using Ids = std::vector<unsigned long>;

// The tone entries expected in the journal: shortTone at each unit boundary, longTone when the
// time limit is reached. limitBox is the entry expected when the limit's message box opens.
const std::string shortTone = "tone 1440 50";
const std::string longTone = "tone 1440 500";
const std::string limitBox =
    "box Zelvano for OS/2: Die als Zeitgrenze angebene Zeit wurde erreicht !";

// All ten buttons in the order enabledButtons reports them, so the expected lists below keep that
// order. During a call, Start and the four zone buttons are disabled.
const Ids allButtons = {StartButtonId,     StopButtonId,    ViewButtonId, AboutButtonId,
                        SetupButtonId,     ExitButtonId,    CityButtonId, Region50ButtonId,
                        Region200ButtonId, FernzoneButtonId};
const Ids idleEnabled = {StartButtonId,    ViewButtonId,      AboutButtonId,
                         SetupButtonId,    ExitButtonId,      CityButtonId,
                         Region50ButtonId, Region200ButtonId, FernzoneButtonId};
const Ids callEnabled = {StopButtonId, ViewButtonId, AboutButtonId, SetupButtonId, ExitButtonId};

// Takes the ids by value and returns the copy without id. This gives the buttons expected while
// the dialog opened by that button runs.
Ids without(Ids ids, unsigned long id) {
    std::erase(ids, id);
    return ids;
}

// Each test meters in a directory of its own, with the journal on (no tones played) and the
// clock set: 2 May 1996, a Thursday and a working day, at 10:00 unless a test says otherwise.
class MeterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearSettings();
        startJournal();
        setLocalTime(2, 5, 1996, 10, 0, 0);
    }
    // Queued handlers are dropped and the meter is destroyed before the real clock is restored, so
    // nothing of this test reaches the next one in the same process. Destroying the meter writes
    // its settings file into this test's directory.
    void TearDown() override {
        dropModalHandlers();
        meter.reset();
        useRealClock();
        clearSettings();
    }
    // The settings live as long as the process, which may run several tests: each starts
    // from their values at process start.
    static void clearSettings() {
        timeLimitMinutes = 0;
        acousticAlarm = messageAlarm = tonePerUnit = logEnabled = 0;
    }

    // The settings file, when given, is written before the window is built, because the window
    // reads it then. With nullopt no file is written, so the cleared values apply.
    MeterWindow& open(std::optional<std::string> settings = std::nullopt) {
        if (settings)
            writeBytes(settingsFileName, *settings);
        meter = std::make_unique<MeterWindow>(MainDialogId);
        return *meter;
    }

    void press(unsigned long id) { click(*meter, id); }
    // One timer expiry, as the platform delivers it.
    void tick() { ASSERT_TRUE(expireTimer(*meter, 1)); }
    // One expiry a second of local time: the clock moves on first, as it would.
    void tickWithClock() {
        // Because the clock moves before the expiry, the tick that reaches 12:00:00 already sees
        // the afternoon tariff, as BandChangeAtNoonKeepsTheRunningUnit needs.
        advanceLocalTime(1);
        tick();
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            tick();
    }

    // Fields in the alias's order: duration, unit time left, cost, seconds per unit and DM per
    // minute.
    Fields fields() {
        Fields texts;
        const unsigned long ids[] = {DurationFieldId, UnitLeftFieldId, CostFieldId,
                                     SecondsPerUnitFieldId, DmPerMinuteFieldId};
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = view(*meter, ids[i]).text;
        return texts;
    }
    Ids enabledButtons() {
        Ids ids;
        for (unsigned long id : allButtons)
            if (view(*meter, id).enabled)
                ids.push_back(id);
        return ids;
    }

    // Queued behind a test's own handlers: an unexpected box or dialog fails the test and is
    // closed, where it would otherwise wait for a user. It stays queued until the test ends.
    void standByForStrayModals() {
        // The handler queues itself again before closing the modal, so a second stray one is
        // caught too and one stand-by stays pending. Tests that count pendingModalHandlers
        // therefore expect 1.
        whenModal([this](Modal& modal) {
            ADD_FAILURE() << "unexpected modal run: " << modal.title() << ": " << modal.text();
            standByForStrayModals();
            modal.click(modal.isMessageBox() ? DID_OK : OkButtonId);
        });
    }

    // Declared before meter, so an undestroyed meter is destroyed first and writes its settings
    // while this directory is still current.
    TempDirectory dir;
    std::unique_ptr<MeterWindow> meter;
};

// Settings lines: time limit, acoustic alarm, alarm message, tone per unit, call log.
const std::string logOn = "0\r\n0\r\n0\r\n0\r\n1\r\n";

// --- Construction ------------------------------------------------------------------------------

TEST_F(MeterWindowTest, OpensIdleWithCitySelectedAndItsRatesShown) {
    open();
    EXPECT_TRUE(view(*meter, CityButtonId).checked);
    for (unsigned long id : {Region50ButtonId, Region200ButtonId, FernzoneButtonId})
        EXPECT_FALSE(view(*meter, id).checked) << id;
    EXPECT_EQ(enabledButtons(), idleEnabled);
    // City at 10:00 on a working day gives 90 s units. DM per minute is 0.12 DM per unit × 60 /
    // unit length: 0.12 × 60 / 90 = 0.08.
    EXPECT_EQ(fields(), (Fields{"00:00:00", "00:00", "0.00", "90", "0.08"}));
    EXPECT_FALSE(timerRunning(*meter, 1));
}

TEST_F(MeterWindowTest, ValueFieldsAreRed) {
    open();
    for (unsigned long id :
         {DurationFieldId, UnitLeftFieldId, CostFieldId, SecondsPerUnitFieldId, DmPerMinuteFieldId})
        EXPECT_EQ(view(*meter, id).foreground, IColor(255, 0, 0)) << id;
}

// --- Counting ----------------------------------------------------------------------------------

// City on a working day between 9 and 12: units of 90 s; limit 2 minutes, both alarms and the
// tone per unit on.
TEST_F(MeterWindowTest, CityCallWithTimeLimitAndTones) {
    open("2\r\n1\r\n1\r\n1\r\n0\r\n");
    press(StartButtonId);
    EXPECT_EQ(fields(), (Fields{"00:00:00", "00:00", "0.00", "90", "0.08"}))
        << "Start shows the reset values until the first tick";

    // The first tick charges the first unit (0.12) and counts down from 90, so tick 1 leaves
    // 01:29. At tick 90 the unit runs out, and the next one is charged and shown whole as 01:30;
    // the same happens again at tick 180.
    const std::map<int, Fields> shown = {
        {1, {"00:00:01", "01:29", "0.12", "90", "0.08"}},
        {89, {"00:01:29", "00:01", "0.12", "90", "0.08"}},
        {90, {"00:01:30", "01:30", "0.24", "90", "0.08"}},
        {91, {"00:01:31", "01:29", "0.24", "90", "0.08"}},
        {120, {"00:02:00", "01:00", "0.24", "90", "0.08"}},
        {179, {"00:02:59", "00:01", "0.24", "90", "0.08"}},
        {180, {"00:03:00", "01:30", "0.36", "90", "0.08"}},
        {200, {"00:03:20", "01:10", "0.36", "90", "0.08"}},
    };
    // Tick 120 is the 2-minute limit (2 × 60 s): the box comes first, then the long tone. Ticks 90
    // and 180 are unit boundaries with the short tone.
    const std::map<int, Journal> heard = {
        {90, {shortTone}}, {120, {limitBox, longTone}}, {180, {shortTone}}};

    Fields shownDuringBox;
    Journal heardBeforeBoxClosed;
    std::string boxTitle, boxText;
    // The box opens inside tick 120 before its fields are updated, so the handler sees tick 119's
    // values. Taking the journal here shows which sounds came before the box was closed.
    whenModal([&](Modal& box) {
        ASSERT_TRUE(box.isMessageBox());
        boxTitle = box.title();
        boxText = box.text();
        shownDuringBox = fields();
        heardBeforeBoxClosed = takeJournal();
        box.click(DID_OK);
    });
    standByForStrayModals();

    Journal journal;
    for (int n = 1; n <= 200; ++n) {
        tick();
        const Journal thisTick = takeJournal();
        // The handler already took the entries tick 120 made before the box closed. They are put
        // back in front of the rest of that tick's journal, so the whole tick is compared at once.
        if (n == 120) {
            journal = heardBeforeBoxClosed;
            journal.insert(journal.end(), thisTick.begin(), thisTick.end());
        } else {
            journal = thisTick;
        }
        const auto expected = heard.find(n);
        EXPECT_EQ(journal, expected == heard.end() ? Journal{} : expected->second) << "tick " << n;
        if (const auto row = shown.find(n); row != shown.end()) {
            EXPECT_EQ(fields(), row->second) << "tick " << n;
        }
    }
    EXPECT_EQ(boxTitle, "Zelvano for OS/2");
    EXPECT_EQ(boxText, "Die als Zeitgrenze angebene Zeit wurde erreicht !");
    EXPECT_EQ(shownDuringBox, (Fields{"00:01:59", "01:01", "0.24", "90", "0.08"}));
    EXPECT_EQ(std::count(heardBeforeBoxClosed.begin(), heardBeforeBoxClosed.end(), longTone), 0)
        << "the long tone follows the closed box";

    press(StopButtonId);
    EXPECT_EQ(fields(), shown.at(200)) << "Stop keeps the last values";
    EXPECT_FALSE(timerRunning(*meter, 1));
    EXPECT_EQ(enabledButtons(), idleEnabled);
}

// Region 50 km from 11:59:50: 26 s units before noon, 30 s after. The running unit keeps its
// length; the new one applies from the next boundary.
TEST_F(MeterWindowTest, BandChangeAtNoonKeepsTheRunningUnit) {
    // Ten seconds before noon. With tickWithClock, tick 10 is the first one at 12:00:00.
    setLocalTime(2, 5, 1996, 11, 59, 50);
    open();
    press(Region50ButtonId);
    press(StartButtonId);
    EXPECT_EQ(fields(), (Fields{"00:00:00", "00:00", "0.00", "26", "0.276"}));

    // Tick 10 shows the afternoon rates, but the running 26 s unit goes on (00:16 left) and ends
    // at tick 26. The next unit is 30 s long and ends at 26 + 30 = 56. The morning rate 0.12 × 60
    // / 26 = 0.2769 shows as 0.276, cut rather than rounded.
    const std::map<int, Fields> shown = {
        {9, {"00:00:09", "00:17", "0.12", "26", "0.276"}},
        {10, {"00:00:10", "00:16", "0.12", "30", "0.24"}},
        {25, {"00:00:25", "00:01", "0.12", "30", "0.24"}},
        {26, {"00:00:26", "00:30", "0.24", "30", "0.24"}},
        {55, {"00:00:55", "00:01", "0.24", "30", "0.24"}},
        {56, {"00:00:56", "00:30", "0.36", "30", "0.24"}},
    };
    for (int n = 1; n <= 56; ++n) {
        tickWithClock();
        if (const auto row = shown.find(n); row != shown.end()) {
            EXPECT_EQ(fields(), row->second) << "tick " << n;
        }
    }
}

// Units of a length with half a second are counted in whole seconds.
struct UnitRow : rows::Named {
    unsigned long zoneButton;
    int hour;
    // The unit's length cut to whole seconds: 21.5 s gives 21.
    int wholeSeconds;
    const char* secondsPerUnit;
};

class MeterUnitLength : public MeterWindowTest, public ::testing::WithParamInterface<UnitRow> {};

TEST_P(MeterUnitLength, ChargesTheNextUnitAfterItsWholeSeconds) {
    const UnitRow& row = GetParam();
    setLocalTime(2, 5, 1996, row.hour, 0, 0);
    open();
    press(row.zoneButton);
    press(StartButtonId);
    // After wholeSeconds − 1 ticks one second of the first unit is left; the next tick charges the
    // second unit. The expected text "00:" plus the number holds only for the two-digit lengths of
    // these rows.
    ticks(row.wholeSeconds - 1);
    EXPECT_EQ(fields()[1], "00:01");
    EXPECT_EQ(fields()[2], "0.12");
    tick();
    EXPECT_EQ(fields()[1], "00:" + std::to_string(row.wholeSeconds));
    EXPECT_EQ(fields()[2], "0.24");
    EXPECT_EQ(fields()[3], row.secondsPerUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, MeterUnitLength,
    ::testing::Values(UnitRow{"Region200Early215", Region200ButtonId, 7, 21, "21.5"},
                      UnitRow{"FernzoneMorning115", FernzoneButtonId, 10, 11, "11.5"},
                      UnitRow{"Region200Afternoon135", Region200ButtonId, 14, 13, "13.5"},
                      UnitRow{"FernzoneAfternoon125", FernzoneButtonId, 14, 12, "12.5"}),
    rows::byName);

TEST_F(MeterWindowTest, DurationCountsTimerEventsNotTheClock) {
    open();
    press(StartButtonId);
    // An hour on the clock and one expiry still show one second of duration.
    advanceLocalTime(3600);
    tick();
    EXPECT_EQ(fields()[0], "00:00:01");
}

TEST_F(MeterWindowTest, StartResetsTheCountersOfTheLastCall) {
    open();
    press(StartButtonId);
    ticks(95);
    press(StopButtonId);
    press(StartButtonId);
    // Stop left 00:01:35, two units and 01:25 to go; Start clears all three counters before any
    // tick.
    EXPECT_EQ(fields(), (Fields{"00:00:00", "00:00", "0.00", "90", "0.08"}));
    tick();
    EXPECT_EQ(fields(), (Fields{"00:00:01", "01:29", "0.12", "90", "0.08"}));
}

// --- Time limit --------------------------------------------------------------------------------

struct LimitRow : rows::Named {
    std::string settings;
    bool box;
    int ticks;
    std::map<int, Journal> heard; // by tick; every other tick is silent
};

class MeterTimeLimit : public MeterWindowTest, public ::testing::WithParamInterface<LimitRow> {};

TEST_P(MeterTimeLimit, FiresOnceOnItsSecondAsConfigured) {
    open(GetParam().settings);
    // Rows with a box queue one handler to close it, ahead of the stand-by. In the other rows, any
    // box that opens reaches the stand-by and fails the test.
    if (GetParam().box)
        whenModal([](Modal& box) { box.click(DID_OK); });
    standByForStrayModals();
    press(StartButtonId);
    for (int n = 1; n <= GetParam().ticks; ++n) {
        tick();
        const auto expected = GetParam().heard.find(n);
        EXPECT_EQ(takeJournal(), expected == GetParam().heard.end() ? Journal{} : expected->second)
            << "tick " << n;
    }
    EXPECT_EQ(pendingModalHandlers(), 1) << "only the stand-by is left";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, MeterTimeLimit,
    ::testing::Values(
        LimitRow{"NoLimit", "0\r\n1\r\n1\r\n0\r\n0\r\n", false, 130, {}},
        LimitRow{"BothAlarmsOff", "1\r\n0\r\n0\r\n0\r\n0\r\n", false, 130, {}},
        LimitRow{"ToneOnly", "1\r\n1\r\n0\r\n0\r\n0\r\n", false, 130, {{60, {longTone}}}},
        LimitRow{"MessageOnly", "1\r\n0\r\n1\r\n0\r\n0\r\n", true, 130, {{60, {limitBox}}}},
        LimitRow{"OnABoundary",
                 "3\r\n1\r\n1\r\n1\r\n0\r\n",
                 true,
                 180,
                 {{90, {shortTone}}, {180, {limitBox, longTone, shortTone}}}},
        // 71582789 minutes times 60 wraps in 32 bits onto the 44th second.
        LimitRow{"HugeLimitDoesNotWrap", "71582789\r\n1\r\n0\r\n0\r\n0\r\n", false, 60, {}}),
    rows::byName);

// Ticks that arrive while the box is open run whole inside the tick that opened it; the counts
// stay those of the ticks, across a unit boundary too (Region 50 km after noon: 30 s units).
TEST_F(MeterWindowTest, TicksDuringTheLimitBoxAreCountedOnceEach) {
    // Region 50 km after noon gives 30 s units. The 1-minute limit, with only the message on,
    // opens the box at tick 60, which is also a unit boundary (2 × 30).
    setLocalTime(2, 5, 1996, 14, 0, 0);
    open("1\r\n0\r\n1\r\n0\r\n0\r\n");
    press(Region50ButtonId);
    press(StartButtonId);
    ticks(59);
    EXPECT_EQ(fields()[1], "00:01");
    bool expired = true;
    whenModal([&](Modal& box) {
        // Two more expiries, ticks 61 and 62, run inside the box before it closes; && stops at the
        // first one that fails.
        expired = expireTimer(*meter, 1) && expireTimer(*meter, 1);
        box.click(DID_OK);
    });
    standByForStrayModals();
    tick();
    EXPECT_TRUE(expired);
    EXPECT_EQ(pendingModalHandlers(), 1) << "only the stand-by is left";
    // Tick 60 charged the third unit (0.36) and showed 00:30, and the two inner ticks took it down
    // to 00:28: each tick counted once.
    EXPECT_EQ(fields(), (Fields{"00:01:02", "00:28", "0.36", "30", "0.24"}));
    tick();
    EXPECT_EQ(fields(), (Fields{"00:01:03", "00:27", "0.36", "30", "0.24"}));
}

// --- Start and Stop ----------------------------------------------------------------------------

TEST_F(MeterWindowTest, StartAndStopSwitchTheButtonsAndTheTimer) {
    open();
    press(StartButtonId);
    EXPECT_EQ(enabledButtons(), callEnabled);
    EXPECT_TRUE(timerRunning(*meter, 1));
    press(StopButtonId);
    EXPECT_EQ(enabledButtons(), idleEnabled);
    EXPECT_FALSE(timerRunning(*meter, 1));
    EXPECT_TRUE(view(*meter, CityButtonId).checked);
}

TEST_F(MeterWindowTest, KeyboardMnemonicsStartAndStop) {
    open();
    pressKey(*meter, "Alt+R");
    EXPECT_TRUE(timerRunning(*meter, 1));
    pressKey(*meter, "Alt+T");
    EXPECT_FALSE(timerRunning(*meter, 1));
}

TEST_F(MeterWindowTest, StopBeforeTheFirstTickLogsTheFirstUnit) {
    setLocalTime(2, 5, 1996, 9, 5, 3);
    open(logOn);
    press(StartButtonId);
    press(StopButtonId);
    // The cost field still shows 0.00 because no tick came, yet the log charges the first unit
    // that Start began: 0 sec and 0,12 DM.
    EXPECT_EQ(fields(), (Fields{"00:00:00", "00:00", "0.00", "90", "0.08"}));
    EXPECT_EQ(readBytes(logFileName),
              "2:5:1996 09:05:03 Begin des Verbindung in Zone : Ortszone/Citybereich\r\n"
              "2:5:1996 09:05:03 Ende. Verbindungsdauer: 0 sec. Kosten: 0,12 DM \r\n");
}

TEST_F(MeterWindowTest, TenMinuteFernzoneCallLogsTheExampleLines) {
    open(logOn);
    press(FernzoneButtonId);
    press(StartButtonId);
    // 600 ticks move the clock from 10:00:00 to 10:10:00. Fernzone at 10:00 has 11.5 s units
    // counted as 11 s: the first unit, then one more every 11 ticks. That is 1 + 600 / 11 = 1 + 54
    // = 55 units of 0.12 DM, or 6.60 DM.
    for (int n = 0; n < 600; ++n)
        tickWithClock();
    press(StopButtonId);
    EXPECT_EQ(fields()[2], "6.60");
    EXPECT_EQ(readBytes(logFileName),
              "2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld\r\n"
              "2:5:1996 10:10:00 Ende. Verbindungsdauer: 600 sec. Kosten: 6,60 DM \r\n");
}

TEST_F(MeterWindowTest, LogIsAppendedToAndLosesOnlyItsEndOfFileMark) {
    writeBytes(logFileName, "earlier line\r\n\x1a");
    open(logOn);
    press(Region200ButtonId);
    press(StartButtonId);
    // Start alone writes the begin line, with no tick needed.
    EXPECT_EQ(readBytes(logFileName),
              "earlier line\r\n"
              "2:5:1996 10:00:00 Begin des Verbindung in Zone : Regionalzone < 200km Umfeld\r\n");
}

TEST_F(MeterWindowTest, NoLogWhileTheOptionIsOff) {
    open();
    press(StartButtonId);
    tick();
    press(StopButtonId);
    EXPECT_FALSE(fileExists(logFileName));
}

// The date is read before the time, and once more after it: a record written as midnight
// passes carries the day of its time.
TEST_F(MeterWindowTest, RecordAtMidnightCarriesTheDayOfItsTime) {
    open(logOn);
    setLocalTime(2, 5, 1996, 23, 59, 59);
    // From here each reading of the clock moves it by a second. The date is read as 2 May, the
    // time then reads 00:00:00, and the date read again gives 3 May. Setting 0 stops this for
    // later readings.
    advanceAfterEachReading(1);
    press(StartButtonId);
    advanceAfterEachReading(0);
    EXPECT_EQ(readBytes(logFileName),
              "3:5:1996 00:00:00 Begin des Verbindung in Zone : Ortszone/Citybereich\r\n");
}

// --- Zones -------------------------------------------------------------------------------------

TEST_F(MeterWindowTest, ZoneAfterStopChangesOnlyTheRates) {
    open();
    press(StartButtonId);
    ticks(5);
    press(StopButtonId);
    press(FernzoneButtonId);
    // Stop keeps the City call's duration, unit left (90 − 5 = 85 s) and cost. Fernzone changes
    // only the two rate fields: 11.5 s and 0.12 × 60 / 11.5 = 0.626.
    EXPECT_EQ(fields(), (Fields{"00:00:05", "01:25", "0.12", "11.5", "0.626"}));
    EXPECT_TRUE(view(*meter, FernzoneButtonId).checked);
    EXPECT_FALSE(view(*meter, CityButtonId).checked);
}

TEST_F(MeterWindowTest, RatesFollowTheClockOnlyWhenAZoneIsClicked) {
    setLocalTime(2, 5, 1996, 11, 59, 59);
    open();
    press(Region50ButtonId);
    EXPECT_EQ(fields()[3], "26");
    advanceLocalTime(1);
    processEvents();
    // Noon has passed while idle. After the double click on the selected zone, the afternoon's 30
    // s unit is shown.
    EXPECT_EQ(fields()[3], "26") << "idle: the tariff is not asked again";
    doubleClick(*meter, Region50ButtonId);
    EXPECT_EQ(fields()[3], "30");
}

TEST_F(MeterWindowTest, ZoneComesFromTheNotifyingId) {
    open();
    const struct {
        unsigned long id;
        const char* secondsPerUnit;
    } rows[] = {{Region50ButtonId, "26"},
                {Region200ButtonId, "12"},
                {FernzoneButtonId, "11.5"},
                {CityButtonId, "90"}};
    for (const auto& row : rows) {
        // The notification code goes in the upper 16 bits and the control id in the lower ones.
        // The zone is taken from the id alone, whichever button is checked.
        IEvent event(meter.get(), WM_CONTROL, (BN_CLICKED << 16) | row.id);
        EXPECT_TRUE(meter->dispatch(event)) << row.id;
        EXPECT_EQ(fields()[3], row.secondsPerUnit) << row.id;
    }
    EXPECT_TRUE(view(*meter, CityButtonId).checked) << "the selection itself is the button's";
}

TEST_F(MeterWindowTest, OtherControlIdsAreNotConsumed) {
    open();
    press(Region50ButtonId);
    for (unsigned long id :
         {0ul, 100ul, 101ul, 104ul, 109ul, 114ul, 121ul, 126ul, 205ul, 0xFFFFul}) {
        IEvent event(meter.get(), WM_CONTROL, (BN_CLICKED << 16) | id);
        // None of these ids is consumed, and the rates stay those of Region 50 km set above.
        EXPECT_FALSE(meter->dispatch(event)) << id;
    }
    EXPECT_EQ(fields()[3], "26");
}

// --- Commands ----------------------------------------------------------------------------------

TEST_F(MeterWindowTest, OtherCommandIdsAreNotConsumed) {
    open();
    // 211, the dialogs' OK id, is among the ids the meter leaves to others.
    for (unsigned long id : {0ul, 1ul, 2ul, 100ul, 105ul, 108ul, 114ul, 122ul, 211ul, 212ul}) {
        IEvent event(meter.get(), WM_COMMAND, id);
        EXPECT_FALSE(meter->dispatch(event)) << id;
    }
    EXPECT_EQ(enabledButtons(), idleEnabled);
    EXPECT_FALSE(timerRunning(*meter, 1));
}

TEST_F(MeterWindowTest, TheSixCommandsAreConsumed) {
    open();
    // One closing handler each for View, Setup and About, which the commands open in turn. Stop
    // without a call and Exit are consumed as well.
    for (int i = 0; i < 3; ++i)
        whenModal([](Modal& dialog) { dialog.click(OkButtonId); });
    for (unsigned long id :
         {StartButtonId, StopButtonId, ViewButtonId, SetupButtonId, AboutButtonId, ExitButtonId}) {
        IEvent event(meter.get(), WM_COMMAND, id);
        EXPECT_TRUE(meter->dispatch(event)) << id;
    }
    EXPECT_EQ(pendingModalHandlers(), 0);
}

struct DialogRow : rows::Named {
    unsigned long button;
    const char* title;
    bool duringCall;
    // The Cancel rows check that Setup closed either way gives back the same buttons.
    unsigned long closedBy = OkButtonId;
};

class MeterDialog : public MeterWindowTest, public ::testing::WithParamInterface<DialogRow> {};

TEST_P(MeterDialog, DisablesItsButtonWhileItRunsAndLeavesTheCallAlone) {
    const DialogRow& row = GetParam();
    open();
    if (row.duringCall)
        press(StartButtonId);
    // The buttons enabled before the dialog: the idle set, or the call set in rows with a call.
    const Ids state = enabledButtons();

    Ids whileOpen;
    std::string title;
    bool owned = false, tickedMeanwhile = false;
    whenModal([&](Modal& dialog) {
        whileOpen = enabledButtons();
        title = dialog.title();
        owned = dialog.frame() != nullptr && dialog.frame()->owner() == meter.get();
        // During a call, an expiry while the dialog runs must still reach the meter; the test
        // later expects 00:00:01.
        if (row.duringCall)
            tickedMeanwhile = expireTimer(*meter, 1);
        dialog.click(row.closedBy);
    });
    press(row.button);

    EXPECT_EQ(pendingModalHandlers(), 0);
    EXPECT_EQ(title, row.title);
    EXPECT_TRUE(owned);
    // While the dialog runs, only its own button is disabled in addition to what the state already
    // disabled.
    EXPECT_EQ(whileOpen, without(state, row.button));
    EXPECT_EQ(enabledButtons(), state);
    EXPECT_EQ(tickedMeanwhile, row.duringCall);
    EXPECT_EQ(timerRunning(*meter, 1), row.duringCall);
    if (row.duringCall) {
        EXPECT_EQ(fields()[0], "00:00:01");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MeterDialog,
    ::testing::Values(DialogRow{"ViewIdle", ViewButtonId, "View Logfile", false},
                      DialogRow{"SetupIdle", SetupButtonId, "Setup", false},
                      DialogRow{"AboutIdle", AboutButtonId, "Copyright", false},
                      DialogRow{"ViewDuringCall", ViewButtonId, "View Logfile", true},
                      DialogRow{"SetupDuringCall", SetupButtonId, "Setup", true},
                      DialogRow{"AboutDuringCall", AboutButtonId, "Copyright", true},
                      DialogRow{"SetupCancelled", SetupButtonId, "Setup", false, CancelButtonId},
                      DialogRow{"SetupCancelledDuringCall", SetupButtonId, "Setup", true,
                                CancelButtonId}),
    rows::byName);

TEST_F(MeterWindowTest, LogSwitchedOnDuringACallGivesAnEndLineAlone) {
    open();
    press(StartButtonId);
    tick();
    whenModal([](Modal& setup) {
        setup.click(LogFileBoxId);
        setup.click(OkButtonId);
    });
    press(SetupButtonId);
    press(StopButtonId);
    // The log was off at Start, so there is no begin line. Switched on mid-call, Stop writes the
    // end line alone. tick() does not move the clock, so the line shows 10:00:00 with 1 sec.
    EXPECT_EQ(readBytes(logFileName),
              "2:5:1996 10:00:00 Ende. Verbindungsdauer: 1 sec. Kosten: 0,12 DM \r\n");
}

TEST_F(MeterWindowTest, LogSwitchedOffDuringACallGivesABeginLineAlone) {
    open(logOn);
    press(StartButtonId);
    whenModal([](Modal& setup) {
        setup.click(LogFileBoxId);
        setup.click(OkButtonId);
    });
    press(SetupButtonId);
    press(StopButtonId);
    // Switched off mid-call: the begin line from Start stays, and Stop writes no end line.
    EXPECT_EQ(readBytes(logFileName),
              "2:5:1996 10:00:00 Begin des Verbindung in Zone : Ortszone/Citybereich\r\n");
}

TEST_F(MeterWindowTest, ToneSwitchedOnDuringACallSoundsFromTheNextBoundary) {
    open();
    press(StartButtonId);
    ticks(89);
    whenModal([](Modal& setup) {
        setup.click(TonePerUnitBoxId);
        setup.click(OkButtonId);
    });
    press(SetupButtonId);
    // After 89 ticks one second of the 90 s unit is left. The journal is cleared here, so the
    // boundary at tick 90 must give exactly one short tone.
    takeJournal();
    tick();
    EXPECT_EQ(takeJournal(), Journal{shortTone});
}

// --- Settings file and the end of the run -------------------------------------------------------

TEST_F(MeterWindowTest, SettingsAreReadAtStartAndWrittenBackAtTheEnd) {
    open("15\r\n1\r\n0\r\n0\r\n1\r\n");
    EXPECT_EQ(readBytes(settingsFileName), "15\r\n1\r\n0\r\n0\r\n1\r\n");
    // The file is left as it was read. Garbage written over it shows that destruction writes the
    // values held in memory.
    writeBytes(settingsFileName, "garbage");
    meter.reset();
    EXPECT_EQ(readBytes(settingsFileName), "15\r\n1\r\n0\r\n0\r\n1\r\n");
}

TEST_F(MeterWindowTest, MissingSettingsFileIsCreatedAtTheEnd) {
    open();
    EXPECT_FALSE(fileExists(settingsFileName));
    meter.reset();
    // Open creates no file; destruction writes the five cleared values.
    EXPECT_EQ(readBytes(settingsFileName), "0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(MeterWindowTest, SetupChangesAreSavedOnlyAtTheEnd) {
    open("5\r\n0\r\n0\r\n0\r\n0\r\n");
    whenModal([](Modal& setup) {
        setup.click(AcousticAlarmBoxId);
        setup.click(OkButtonId);
    });
    press(SetupButtonId);
    // Setup changed only the values in memory; the file keeps them until the window is destroyed.
    EXPECT_EQ(readBytes(settingsFileName), "5\r\n0\r\n0\r\n0\r\n0\r\n");
    meter.reset();
    EXPECT_EQ(readBytes(settingsFileName), "5\r\n1\r\n0\r\n0\r\n0\r\n");
}

TEST_F(MeterWindowTest, ExitDuringACallWritesSettingsButNoEndLine) {
    open(logOn);
    press(StartButtonId);
    ticks(3);
    press(ExitButtonId);
    // Exit hides the window once its events are processed. The call's end line is never written,
    // while destruction still saves the settings.
    processEvents();
    EXPECT_FALSE(frameView(*meter).visible);
    meter.reset();
    EXPECT_EQ(readBytes(logFileName),
              "2:5:1996 10:00:00 Begin des Verbindung in Zone : Ortszone/Citybereich\r\n");
    EXPECT_EQ(readBytes(settingsFileName), logOn);
}

} // namespace
