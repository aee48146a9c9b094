#include "FrameWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <cmath>

namespace platform::detail {

FrameWidget::FrameWidget(IWindow* frameWrapper, bool isDialog, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), wrapper(frameWrapper), dialog(isDialog) {}

const ControlSlot* FrameWidget::find(unsigned long id) const {
    for (const ControlSlot& slot : controls)
        if (slot.id == id)
            return &slot;
    return nullptr;
}

const ControlSlot* FrameWidget::slotOf(const QWidget* widget) const {
    // A control's own parts (a spin field's entry) count as the control.
    for (; widget && widget != this; widget = widget->parentWidget())
        for (const ControlSlot& slot : controls)
            if (slot.widget == widget)
                return &slot;
    return nullptr;
}

QWidget* FrameWidget::firstTabStop() const {
    for (const ControlSlot& slot : controls)
        if (isTabStop(slot.widget) && slot.widget->isEnabled() && slot.widget->isVisibleTo(this))
            return slot.widget;
    return nullptr;
}

void FrameWidget::holdFocus(QWidget* control) {
    QWidget* focus = focusWidget();
    if (!focus || (focus != control && !control->isAncestorOf(focus)))
        return;
    heldFocus = control;
    // Qt would hand the focus to the next tab stop, which would then take the keys.
    setFocus(Qt::OtherFocusReason);
}

void FrameWidget::restoreFocus() {
    if (!heldFocus)
        return;
    QWidget* focus = focusWidget();
    if (focus && focus != this) {
        heldFocus = nullptr; // the user or the program has moved it on
        return;
    }
    if (!heldFocus->isEnabled() || !heldFocus->isVisibleTo(this))
        return;
    QWidget* control = heldFocus;
    heldFocus = nullptr;
    control->setFocus(Qt::OtherFocusReason);
}

void FrameWidget::send(unsigned long eventId, unsigned long parameter1, unsigned long parameter2) {
    if (!wrapper)
        return;
    IEvent event(wrapper, eventId, parameter1, parameter2);
    // While the frame dispatches, its wrapper's destruction only schedules the widget's.
    QPointer<FrameWidget> self(this);
    ++dispatchDepth;
    wrapper->dispatch(event);
    if (self)
        --dispatchDepth;
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The window manager's Close is a system command; the frame's default processing decides.
    event->ignore();
    if (!inputBlocked(this))
        send(WM_SYSCOMMAND, SC_CLOSE, CMDSRC_OTHER);
}

void FrameWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && wrapper &&
        dialog) {
        send(WM_COMMAND, DID_CANCEL, CMDSRC_ACCELERATOR);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrameWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (activateOnShow) {
        activateOnShow = false;
        activateWindow();
    }
}

FrameWidget* frameOf(const QWidget* widget) {
    return widget ? dynamic_cast<FrameWidget*>(widget->window()) : nullptr;
}

double dialogUnitX() {
    const QFontMetrics metrics(QApplication::font());
    return metrics.averageCharWidth() / 4.0;
}

double dialogUnitY() {
    const QFontMetrics metrics(QApplication::font());
    return metrics.height() / 8.0;
}

QRect pixelRect(short x, short y, short cx, short cy, short frameCy) {
    // Rounding the edges, not the sizes, keeps neighbouring controls flush.
    const double xu = dialogUnitX(), yu = dialogUnitY();
    const int left = static_cast<int>(std::lround(x * xu));
    const int right = static_cast<int>(std::lround((x + cx) * xu));
    const int top = static_cast<int>(std::lround((frameCy - y - cy) * yu));
    const int bottom = static_cast<int>(std::lround((frameCy - y) * yu));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace platform::detail
