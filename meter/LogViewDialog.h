#pragma once

#include "Controls.h"
#include "IFrameWindow.h"
#include "IHandler.h"

// The modal View Logfile dialog: lists the call log's non-empty lines, read once when it is
// built. Does not: refresh the list while open, trim or interpret the lines, change the log,
// or report a missing or unreadable file (the list just stays empty).
class LogViewDialog : public IFrameWindow, public ICommandHandler {
public:
    explicit LogViewDialog(IWindow* owner);
    ~LogViewDialog() override;

    IBase::Boolean command(ICommandEvent& event) override;

private:
    void fillFromLog();

    IPushButton okButton;
    IListBox logList;
};
