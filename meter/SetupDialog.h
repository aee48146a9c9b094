#pragma once

#include "Controls.h"
#include "IFrameWindow.h"
#include "IHandler.h"

// The modal Setup dialog: shows the five meter settings and stores them back on OK.
// Does not: save the settings file, check the time limit against its range, or store anything
// when it is closed other than by OK.
class SetupDialog : public IFrameWindow, public ICommandHandler {
public:
    explicit SetupDialog(IWindow* owner);
    ~SetupDialog() override;

    IBase::Boolean command(ICommandEvent& event) override;

private:
    IPushButton okButton;
    ICheckBox acousticAlarmBox;
    ICheckBox messageAlarmBox;
    ICheckBox tonePerUnitBox;
    ICheckBox logFileBox;
    INumericSpinButton timeLimitSpin;
};
