#include "SetupDialog.h"

#include "MeterSettings.h"
#include "zelvano.h"

SetupDialog::SetupDialog(IWindow* owner)
    : IFrameWindow(IResourceId(SetupDialogId), IWindow::desktopWindow(), owner,
                   IFrameWindow::tryDialogResource),
      okButton(OkButtonId, this), acousticAlarmBox(AcousticAlarmBoxId, this),
      messageAlarmBox(MessageAlarmBoxId, this), tonePerUnitBox(TonePerUnitBoxId, this),
      logFileBox(LogFileBoxId, this), timeLimitSpin(TimeLimitSpinId, this) {
    // A hand-edited settings file may hold any non-zero value for "on".
    acousticAlarmBox.select(acousticAlarm != 0);
    messageAlarmBox.select(messageAlarm != 0);
    tonePerUnitBox.select(tonePerUnit != 0);
    logFileBox.select(logEnabled != 0);

    timeLimitSpin.setRange(IRange(1, MaxTimeLimit), false);
    timeLimitSpin.setLimit(3);
    // Shown as stored: 0 means no limit, and a larger value from the file is kept.
    timeLimitSpin.setValue(static_cast<long>(timeLimitMinutes));
    timeLimitSpin.enableTabStop(true);

    ICommandHandler::handleEventsFor(this);
    setFocus();
    show(true);
}

SetupDialog::~SetupDialog() {
    ICommandHandler::stopHandlingEventsFor(this);
}

IBase::Boolean SetupDialog::command(ICommandEvent& event) {
    switch (event.commandId()) {
    case OkButtonId:
        acousticAlarm = acousticAlarmBox.isSelected() ? 1 : 0;
        messageAlarm = messageAlarmBox.isSelected() ? 1 : 0;
        tonePerUnit = tonePerUnitBox.isSelected() ? 1 : 0;
        logEnabled = logFileBox.isSelected() ? 1 : 0;
        // An empty field reads 0, which switches the limit off although the range starts at 1.
        timeLimitMinutes = static_cast<std::uint32_t>(timeLimitSpin.value());
        dismiss(OkButtonId);
        return true;
    case CancelButtonId:
        dismiss(CancelButtonId);
        return true;
    default:
        return false;
    }
}
