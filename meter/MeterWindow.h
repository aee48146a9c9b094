#pragma once

#include "Controls.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IString.h"
#include "TariffConstants.h"
#include "TimerHandler.h"

#include <array>
#include <cstdint>

// The meter window: meters one call at a time from Start to Stop, one tick per timer event, and
// runs the Setup, View Logfile and About dialogs. Does not: read the clock to count a call, stop
// its timer while a dialog or the time-limit box is open, or log a call still running at exit.
class MeterWindow : public IFrameWindow, public ICommandHandler, public ISelectHandler {
public:
    explicit MeterWindow(unsigned long templateId);
    ~MeterWindow() override;

    // One second of a running call; the timer calls it once per expiry.
    void tick();

protected:
    IBase::Boolean command(ICommandEvent& event) override;
    IBase::Boolean selected(IControlEvent& event) override;

private:
    void countSecond();
    void resetCounters();
    TariffZone currentZone();
    void refreshDisplay();
    void formatValues();
    void readSettings();
    void writeSettings();
    void writeLogEntry(int kind);

    void startCall();
    void stopCall();
    void viewLog();
    void editSetup();
    void showAbout();
    void exitProgram();
    template <class Dialog> void runModally(IPushButton& button);
    // The zone radio buttons, indexed by TariffZone.
    std::array<IRadioButton*, 4> zoneButtons();

    IString durationText;
    IString unitLeftText;
    IString costText;
    IString secondsPerUnitText;
    IString dmPerMinuteText;

    std::uint32_t durationSeconds;
    std::int32_t secondsLeftInUnit;
    Pfennig costPfennig;
    UnitTenths unitTenths;

    IPushButton startButton;
    IPushButton stopButton;
    IPushButton viewButton;
    IPushButton aboutButton;
    IPushButton setupButton;
    IPushButton exitButton;
    IRadioButton cityButton;
    IRadioButton region50Button;
    IRadioButton region200Button;
    IRadioButton fernzoneButton;
    IStaticText durationField;
    IStaticText unitLeftField;
    IStaticText costField;
    IStaticText secondsPerUnitField;
    IStaticText dmPerMinuteField;

    MeterTimer timer;
};
