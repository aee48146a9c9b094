#include "LogViewDialog.h"

#include "CallLog.h"
#include "IString.h"
#include "TextStream.h"
#include "zelvano.h"

LogViewDialog::LogViewDialog(IWindow* owner)
    : IFrameWindow(IResourceId(LogViewDialogId), IWindow::desktopWindow(), owner,
                   IFrameWindow::tryDialogResource),
      okButton(OkButtonId, this), logList(LogListId, this) {
    fillFromLog();
    ICommandHandler::handleEventsFor(this);
    setFocus();
    show(true);
}

LogViewDialog::~LogViewDialog() {
    ICommandHandler::stopHandlingEventsFor(this);
}

void LogViewDialog::fillFromLog() {
    // The stream drops every CR, so CR LF ends leave none in the entries.
    TextInputStream log(logFileName);
    if (!log.good())
        return;
    while (log.good()) {
        // The read that meets the end of the file still returns a last line without a line end.
        IString line = IString::lineFrom(log);
        if (line.length() > 0)
            logList.add(IListBox::end, line.c_str());
    }
    log.close();
}

IBase::Boolean LogViewDialog::command(ICommandEvent& event) {
    if (event.commandId() != OkButtonId)
        return false;
    dismiss(OkButtonId);
    return true;
}
