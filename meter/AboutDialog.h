#pragma once

#include "Controls.h"
#include "IFrameWindow.h"
#include "IHandler.h"

// The modal About box: the program's icon, its version in red and the maker's notice.
// Does not: read or change any setting or file; the notice lines are the template's alone.
class AboutDialog : public IFrameWindow, public ICommandHandler {
public:
    explicit AboutDialog(IWindow* owner);
    ~AboutDialog() override;

    IBase::Boolean command(ICommandEvent& event) override;

private:
    IStaticText versionText;
    IPushButton okButton;
};
