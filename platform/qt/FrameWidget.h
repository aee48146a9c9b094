#pragma once

// The widget behind a frame window: its controls' slots in template order, its focus window,
// dialog units and template geometry, and the events it hands to its wrapper.

#include "DialogTemplate.h"
#include "IWindow.h"
#include "ModalRuns.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace platform::detail {

// What the template said about a control; the frame keeps one per child, in template order.
struct ControlSlot {
    unsigned long id;
    ControlClass kind;
    std::uint32_t style;
    QWidget* widget;
};

class FrameWidget : public QWidget, public FocusKeeper {
public:
    // A dialog's frame cancels on Escape; a main window's does not.
    FrameWidget(IWindow* frameWrapper, bool isDialog, Qt::WindowFlags flags);

    IWindow* wrapper; // null once the wrapper is gone
    const bool dialog;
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
    void restoreFocus() override;
    // Sends an event to the frame's wrapper, if it still has one.
    void send(unsigned long eventId, unsigned long parameter1, unsigned long parameter2 = 0);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

FrameWidget* frameOf(const QWidget* widget);

// One dialog unit in pixels: a quarter of the font's average width, an eighth of its height.
double dialogUnitX();
double dialogUnitY();
// A template's rectangle in pixels within the frame's inner area.
QRect pixelRect(short x, short y, short cx, short cy, short frameCy);

// Tab stops: a control the user reaches with Tab, or only by a click.
inline void setTabStop(QWidget* control, bool tabStop) {
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
inline bool isTabStop(const QWidget* control) {
    return control->focusPolicy() & Qt::TabFocus;
}

} // namespace platform::detail
