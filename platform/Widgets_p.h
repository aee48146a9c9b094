#pragma once

// Inside the window layer only: the Qt widgets behind frames and controls, and the state the
// layer shares between its sources. Nothing outside platform/ includes this header.

#include "DialogTemplate.h"
#include "IFrameWindow.h"
#include "IWindow.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;

namespace platform::detail {

// What the template said about a control; the frame keeps one per child, in template order.
struct ControlSlot {
    unsigned long id;
    ControlClass kind;
    std::uint32_t style;
    QWidget* widget;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(IFrameWindow* frame, Qt::WindowFlags flags);

    IFrameWindow* frame; // null once the wrapper is gone
    std::vector<ControlSlot> controls;
    int dispatchDepth = 0;
    bool inWindowList = false;
    bool activateOnShow = false;

    // The frame's focus window while it cannot take the toolkit's focus: a control disabled
    // while it had the focus. The frame itself holds the focus meanwhile, so no neighbour gets
    // the keys, and the control gets it back once it is enabled again.
    QPointer<QWidget> heldFocus;

    const ControlSlot* find(unsigned long id) const;
    const ControlSlot* slotOf(const QWidget* widget) const;
    // The first enabled tab stop in template order, or null.
    QWidget* firstTabStop() const;
    // Before control is disabled: if it has the frame's focus, the frame keeps it for it.
    void holdFocus(QWidget* control);
    // Gives the held focus back to its control once that can take it, unless the focus has
    // moved on meanwhile.
    void restoreFocus();
    // Sends an event to the frame's wrapper, if it still has one.
    void send(unsigned long eventId, unsigned long parameter1, unsigned long parameter2 = 0);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

FrameWidget* frameOf(const QWidget* widget);

// A template's rectangle in pixels within the frame's inner area.
QRect pixelRect(short x, short y, short cx, short cy, short frameCy);

// Tab stops: a control the user reaches with Tab, or only by a click.
inline void setTabStop(QWidget* control, bool tabStop) {
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
inline bool isTabStop(const QWidget* control) {
    return control->focusPolicy() & Qt::TabFocus;
}

// Windows whose input is held back: disabled by the program or owners of a modal run.
void blockInput(QWidget* window);
void unblockInput(QWidget* window);
void setDisabledByProgram(QWidget* window, bool disabled);
bool inputBlocked(const QWidget* window);

// The modal runs in progress, innermost last.
struct ModalRun {
    IFrameWindow* frame = nullptr; // a dialog's run
    QMessageBox* box = nullptr;    // a message box's run
    std::shared_ptr<bool> active = std::make_shared<bool>(true);
    QPointer<QWidget> ownerFocus; // the owner's focus widget when the run began
};
// The owner keeps its focus window through the run (a click on it, held back, still moves
// the toolkit's focus) and gets it back at the end, when the input goes back to it.
void beginModalRun(ModalRun& run, QWidget* owner);
void endModalRun(ModalRun& run, QWidget* owner);

// Raises and activates a window (the offscreen platform cannot raise, and says so each time).
void bringForward(QWidget* window);

// Ends the application's loop, and the modal loops inside it.
void quitApplication();

// One dialog unit in pixels: a quarter of the font's average width, an eighth of its height.
double dialogUnitX();
double dialogUnitY();
// The colour a widget draws its text in.
IColor foregroundOf(const QWidget* widget);

} // namespace platform::detail
