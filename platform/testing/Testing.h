#pragma once

#include "ValueTypes.h"

#include <functional>
#include <string>
#include <vector>

class IWindow;
class IFrameWindow;
struct DialogTemplate;

// Test seams of the window layer: real input on real widgets, the modal runs, the window timers
// and a journal of what the user would hear and see pop up. The program never calls these.
// The clock's seam is in TestClock.h.
namespace platform::testing {

// A journal of tones and message boxes in the order they happened, e.g. "tone 1440 500",
// "box Zelvano for OS/2: Die als ...". While recording, tones are not played.
void startJournal();
std::vector<std::string> takeJournal();
// Back to playing tones; the entries not yet taken are dropped.
void stopJournal();

// Input. Controls are found by id within the frame; each goes through the toolkit's real event
// delivery (mouse press and release at the control's centre, key events to the focus widget).
void click(IWindow& frame, unsigned long controlId);
void doubleClick(IWindow& frame, unsigned long controlId);
// keys like "Alt+R", "Escape", "Return", "Tab", "Space"; sent to the frame's focus widget.
void pressKey(IWindow& frame, const std::string& keys);
// Keys as the keyboard sends them: to the active window's focus widget, activating nothing.
void pressKeyOnKeyboard(const std::string& keys);
// Replaces the text of an entry field as the user would: select all, type.
void typeText(IWindow& frame, unsigned long controlId, const std::string& text);
// Lets the event loop run (posted events, paints) without waiting for timers.
void processEvents();

// What the window manager does past the layer. Its Close (title-bar button, system menu) sends
// the frame a close event. Its activation (a title-bar click, Alt+Tab) reaches the program
// through the platform, whether a modal run holds the frame or not; this delivers it, and
// processEvents() then lets the program answer.
void closeByWindowManager(IWindow& frame);
void activateByWindowManager(IWindow& frame);

// What a control shows.
struct ControlView {
    std::string kind; // "button", "radio", "check", "static", "group", "icon", "list", "spin"
    std::string text; // as shown, with the mnemonic marker removed
    bool enabled;
    bool visible;
    bool checked; // radio and check boxes
    bool highlighted;
    IColor foreground;
    int x, y, width, height;        // pixels within the frame's inner area, from the top left
    std::vector<std::string> items; // list boxes
};
ControlView view(IWindow& frame, unsigned long controlId);
std::vector<unsigned long> childIds(IWindow& frame); // in tab order
unsigned long focusedControlId(IWindow& frame);      // 0 when none
struct FrameView {
    std::string title;
    int width, height; // inner size in pixels
    bool visible, enabled, fixedSize, minimiseButton, inWindowList;
};
FrameView frameView(IWindow& frame);

// Modal runs: the handlers queued here are called, first in first out, each inside the next
// modal run (a dialog's showModally or a message box) once it has started. The Modal given to a
// handler is valid only while that handler runs.
class Modal {
public:
    virtual ~Modal() = default;
    virtual std::string title() const = 0;
    virtual std::string text() const = 0; // a message box's text; empty for a dialog
    virtual bool isMessageBox() const = 0;
    virtual IFrameWindow* frame() = 0;               // the dialog; null for a message box
    virtual void click(unsigned long controlId) = 0; // a message box's OK is DID_OK
    virtual void pressKey(const std::string& keys) = 0;
};
void whenModal(std::function<void(Modal&)> handler);
// How many queued handlers have not run yet.
int pendingModalHandlers();
// Drops the queued handlers that have not run.
void dropModalHandlers();

// Templates of the tests' own: frames look here before the program's resources. The template
// must outlive the frames made from it; null takes it away again.
void provideDialogTemplate(unsigned long id, const DialogTemplate* dialog);

// Window timers: makes a running timer of the window expire now, as the platform would.
// Returns false when no such timer runs.
bool expireTimer(IWindow& window, unsigned long timerId);
bool timerRunning(IWindow& window, unsigned long timerId);

} // namespace platform::testing
