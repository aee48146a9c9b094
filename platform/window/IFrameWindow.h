#pragma once

#include "IWindow.h"

// A frame window, loaded with its child controls from a dialog template of the program's
// resources (see DialogTemplate.h). A frame built with an owner is a dialog: an unconsumed
// command dismisses it with the command's id, and the window manager's Close raises DID_CANCEL.
// A frame without an owner is a main window: its Close ends the application's message loop.
// Does not: resize with its content, or own the IWindow wrappers made for its controls.
class IFrameWindow : public IWindow {
public:
    enum FrameSource { noDialogResource = 0, dialogResource = 1, tryDialogResource = 2 };

    // A main window from template id (tryDialogResource: a plain frame when it is missing).
    explicit IFrameWindow(const IResourceId& templateId, FrameSource source = tryDialogResource);
    // A dialog with the given parent (the desktop) and owner.
    IFrameWindow(const IResourceId& templateId, IWindow* parent, IWindow* owner,
                 FrameSource source = tryDialogResource);
    ~IFrameWindow() override;

    // Shows the frame and runs a nested loop until it is dismissed; the owner is disabled
    // meanwhile, and the thread's other events, timers included, go on being dispatched.
    // Returns the dismiss result.
    unsigned long showModally();
    // Ends a modal run with result (and hides the frame).
    IFrameWindow& dismiss(unsigned long result);
    bool isModal() const;
    unsigned long result() const { return result_; }

    // Posts the close event to the frame.
    IFrameWindow& close();
    IFrameWindow& setIcon(const IResourceId& iconId);
    IFrameWindow& addToWindowList();

    // The frame's focus window keeps the focus, or gets it back; else its first tab stop.
    IFrameWindow& setFocus() override;

    IWindow* owner() const { return owner_; }
    const char* title() const;

protected:
    void defaultProcedure(IEvent& event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    IWindow* owner_ = nullptr;
    unsigned long result_ = 0;
};
