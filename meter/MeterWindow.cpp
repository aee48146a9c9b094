#include "MeterWindow.h"

#include "AboutDialog.h"
#include "CalendarDate.h"
#include "CallLog.h"
#include "DosBeep.h"
#include "IMessageBox.h"
#include "LogViewDialog.h"
#include "MeterSettings.h"
#include "SetupDialog.h"
#include "Tariff.h"
#include "TimeOfDay.h"
#include "ValueTexts.h"
#include "zelvano.h"

#include <memory>
#include <utility>

namespace {

constexpr unsigned long ToneHz = 1440;
constexpr unsigned long TimeLimitToneMs = 500;
constexpr unsigned long UnitToneMs = 50;
const char* const timeLimitMessage = "Die als Zeitgrenze angebene Zeit wurde erreicht !";

std::int32_t wholeSeconds(UnitTenths tenths) {
    return static_cast<std::int32_t>(tenths) / TenthsPerSecond;
}

} // namespace

MeterWindow::MeterWindow(unsigned long templateId)
    : IFrameWindow(IResourceId(templateId), IFrameWindow::tryDialogResource),
      startButton(StartButtonId, this), stopButton(StopButtonId, this),
      viewButton(ViewButtonId, this), aboutButton(AboutButtonId, this),
      setupButton(SetupButtonId, this), exitButton(ExitButtonId, this),
      cityButton(CityButtonId, this), region50Button(Region50ButtonId, this),
      region200Button(Region200ButtonId, this), fernzoneButton(FernzoneButtonId, this),
      durationField(DurationFieldId, this), unitLeftField(UnitLeftFieldId, this),
      costField(CostFieldId, this), secondsPerUnitField(SecondsPerUnitFieldId, this),
      dmPerMinuteField(DmPerMinuteFieldId, this) {
    readSettings();
    // The handlers are not attached yet, so this reaches no selected().
    cityButton.select();
    resetCounters();
    stopButton.disable();
    ICommandHandler::handleEventsFor(this);
    ISelectHandler::handleEventsFor(this);
}

// The settings go first, while everything is whole. A running timer is not stopped and a running
// call not logged: the handler base detaches the timer, and the frame goes last.
MeterWindow::~MeterWindow() {
    writeSettings();
}

void MeterWindow::tick() {
    countSecond();
}

IBase::Boolean MeterTimer::timerExpired(IEvent& event) {
    // The timer is only ever started for the meter window; anything else passes on.
    auto* meter = dynamic_cast<MeterWindow*>(event.window());
    if (meter == nullptr)
        return false;
    meter->tick();
    return true;
}

std::array<IRadioButton*, 4> MeterWindow::zoneButtons() {
    return {&cityButton, &region50Button, &region200Button, &fernzoneButton};
}

TariffZone MeterWindow::currentZone() {
    // With none selected, City: every zone table has it.
    TariffZone zone = ZoneCity;
    const auto buttons = zoneButtons();
    for (TariffZone candidate = ZoneCity; candidate <= ZoneFernzone; ++candidate)
        if (buttons[candidate]->isSelected())
            zone = candidate;
    return zone;
}

void MeterWindow::resetCounters() {
    const TariffZone zone = currentZone();
    durationSeconds = 0;
    secondsLeftInUnit = 0;
    costPfennig = 0;
    unitTenths = Tariff().tenthsPerUnit(zone);
    refreshDisplay();
}

// A box opened here runs a modal loop in which further ticks may arrive and run whole; so the
// steps after it read the members afresh rather than values from before the box.
void MeterWindow::countSecond() {
    unitTenths = Tariff().tenthsPerUnit(currentZone());
    ++durationSeconds;

    // Equality only, so the limit fires once per call. In 64 bits, so that a limit beyond 2^32
    // seconds never wraps round onto an early second of the call.
    if (durationSeconds == std::uint64_t{timeLimitMinutes} * SecondsPerMinute) {
        if (messageAlarm != 0) {
            IMessageBox box(this);
            box.show(timeLimitMessage, IMessageBox::okButton | IMessageBox::informationIcon);
        }
        if (acousticAlarm != 0)
            DosBeep(ToneHz, TimeLimitToneMs);
    }

    // A band change reaches the running unit only at its boundary.
    if (secondsLeftInUnit == 1) {
        if (tonePerUnit != 0)
            DosBeep(ToneHz, UnitToneMs);
        secondsLeftInUnit = wholeSeconds(unitTenths);
        costPfennig += UnitPricePf;
    } else {
        --secondsLeftInUnit;
    }
    refreshDisplay();
}

void MeterWindow::formatValues() {
    ValueTexts texts =
        formatValueTexts(durationSeconds, secondsLeftInUnit, costPfennig, unitTenths);
    durationText = std::move(texts.duration);
    unitLeftText = std::move(texts.unitLeft);
    costText = std::move(texts.cost);
    secondsPerUnitText = std::move(texts.secondsPerUnit);
    dmPerMinuteText = std::move(texts.dmPerMinute);
}

void MeterWindow::refreshDisplay() {
    formatValues();
    const std::pair<IStaticText*, const IString*> fields[] = {
        {&durationField, &durationText},
        {&unitLeftField, &unitLeftText},
        {&costField, &costText},
        {&secondsPerUnitField, &secondsPerUnitText},
        {&dmPerMinuteField, &dmPerMinuteText},
    };
    for (const auto& [field, text] : fields) {
        field->setForegroundColor(IColor(IColor::red));
        field->setText(*text);
    }
}

void MeterWindow::readSettings() {
    readSettingsFile();
}

void MeterWindow::writeSettings() {
    writeSettingsFile();
}

void MeterWindow::writeLogEntry(int kind) {
    // The date is read before the time; a second reading tells which day a time read just
    // after midnight belongs to.
    const CalendarDate dateBefore = CalendarDate::today();
    const TimeOfDay time = TimeOfDay::now();
    const CalendarDate date = recordDate(dateBefore, time, CalendarDate::today());
    appendLogRecord(kind == LogBegin ? beginRecordText(date, time, currentZone())
                                     : endRecordText(date, time, durationSeconds, costPfennig));
}

IBase::Boolean MeterWindow::command(ICommandEvent& event) {
    static constexpr struct {
        unsigned long id;
        void (MeterWindow::*action)();
    } commands[] = {
        {StartButtonId, &MeterWindow::startCall}, {StopButtonId, &MeterWindow::stopCall},
        {ViewButtonId, &MeterWindow::viewLog},    {SetupButtonId, &MeterWindow::editSetup},
        {AboutButtonId, &MeterWindow::showAbout}, {ExitButtonId, &MeterWindow::exitProgram},
    };
    for (const auto& entry : commands) {
        if (entry.id == event.commandId()) {
            (this->*entry.action)();
            return true;
        }
    }
    return false;
}

IBase::Boolean MeterWindow::selected(IControlEvent& event) {
    // The zone comes from the id alone, whether or not the button is now selected.
    const auto buttons = zoneButtons();
    for (TariffZone zone = ZoneCity; zone <= ZoneFernzone; ++zone) {
        if (buttons[zone]->id() == event.controlId()) {
            unitTenths = Tariff().tenthsPerUnit(zone);
            refreshDisplay();
            return true;
        }
    }
    return false;
}

// The first unit is charged at once; the fields keep the reset values until the first tick.
void MeterWindow::startCall() {
    if (logEnabled != 0)
        writeLogEntry(LogBegin);
    stopButton.enable();
    startButton.disable();
    for (IRadioButton* button : zoneButtons())
        button->disable();
    resetCounters();
    costPfennig = UnitPricePf;
    secondsLeftInUnit = wholeSeconds(Tariff().tenthsPerUnit(currentZone()));
    timer.handleEventsFor(this);
}

// The counters and fields keep the call's final values until the next Start.
void MeterWindow::stopCall() {
    startButton.enable();
    stopButton.disable();
    for (IRadioButton* button : zoneButtons())
        button->enable();
    timer.stopHandlingEventsFor(this);
    if (logEnabled != 0)
        writeLogEntry(LogEnd);
}

template <class Dialog> void MeterWindow::runModally(IPushButton& button) {
    button.disable();
    std::unique_ptr<IFrameWindow> dialog = std::make_unique<Dialog>(this);
    // The result is not used: Setup's OK has already stored the settings.
    dialog->showModally();
    button.enable();
    dialog.reset();
}

void MeterWindow::viewLog() {
    runModally<LogViewDialog>(viewButton);
}

void MeterWindow::editSetup() {
    runModally<SetupDialog>(setupButton);
}

void MeterWindow::showAbout() {
    runModally<AboutDialog>(aboutButton);
}

void MeterWindow::exitProgram() {
    // The loop ends when the window has closed; the entry then destroys the window.
    close();
}
