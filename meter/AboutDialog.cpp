/*
 * Builds the About box from its template with red version text and a highlighted OK, then handles
 * its own commands: only OK dismisses it, and the destructor detaches the handler that the
 * constructor attached.
 */
#include "AboutDialog.h"

#include "zelvano.h"

AboutDialog::AboutDialog(IWindow* owner)
    : IFrameWindow(IResourceId(AboutDialogId), IWindow::desktopWindow(), owner,
                   IFrameWindow::tryDialogResource),
      versionText(VersionTextId, this), okButton(OkButtonId, this) {
    // The template gives OK no default-button style; it is drawn highlighted instead.
    okButton.highlight(true);
    versionText.setForegroundColor(IColor(IColor::red));
    versionText.setText("Zelvano 1.01");

    ICommandHandler::handleEventsFor(this);
    setFocus();
    show(true);
}

AboutDialog::~AboutDialog() {
    ICommandHandler::stopHandlingEventsFor(this);
}

IBase::Boolean AboutDialog::command(ICommandEvent& event) {
    // Returning false passes any other command on to other handlers.
    if (event.commandId() != OkButtonId)
        return false;
    dismiss(OkButtonId);
    return true;
}
