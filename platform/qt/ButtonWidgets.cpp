/*
 * Implements the three button kinds a frame's template creates, on top of Qt's push button, radio
 * button and check box. Button holds what they share and calls the kind's own notifyFrame on each
 * click, kindKey on each key but Escape, and element when it draws itself highlighted.
 * ChoiceButton turns clicks into select notifications and double clicks into enter notifications,
 * and RadioButton works across the frame's whole control list for exclusivity and cursor movement.
 */
#include "ButtonWidgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace platform::detail {

template <class Base>
Button<Base>::Button(FrameWidget* frame, unsigned long id, bool changesOwnState)
    : Base(frame), frame_(frame), id_(id) {
    autoState = changesOwnState;
    // The highlight is cleared before the frame is notified, so the frame's handler already finds
    // the button drawn normally.
    QObject::connect(this, &QAbstractButton::clicked, this, [this] {
        if (highlighted) {
            highlighted = false;
            this->update();
        }
        notifyFrame();
    });
}

template <class Base> bool Button<Base>::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // Pressed at once: Qt's own mnemonic press clicks only 100 ms later.
        if (this->focusPolicy() != Qt::NoFocus)
            this->setFocus(Qt::ShortcutFocusReason);
        // With an ambiguous mnemonic (several controls share the letter) only the focus moves, and
        // nothing is clicked.
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
            this->click();
        // Returning true keeps Base::event from handling the shortcut too, which would click a
        // second time.
        return true;
    }
    return Base::event(event);
}

template <class Base> void Button<Base>::paintEvent(QPaintEvent* event) {
    if (!highlighted)
        return Base::paintEvent(event);
    // Drawn pressed without being down, so focus changes do not clear it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.state |= QStyle::State_Sunken;
    option.state &= ~QStyle::State_Raised;
    painter.drawControl(element(), option);
}

template <class Base> void Button<Base>::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore(); // the frame's: it cancels a dialog
        return;
    }
    // Keys the kind does not handle get Qt's default handling, such as Space pressing the button.
    if (!kindKey(event))
        Base::keyPressEvent(event);
}

// The whole control takes the click, not only the box and its text as in Qt.
template <class Base> bool Button<Base>::hitButton(const QPoint& pos) const {
    return this->rect().contains(pos);
}

PushButton::PushButton(FrameWidget* frame, unsigned long id) : Button(frame, id, true) {
    // Enter presses the focused button only; no button is a default button.
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::notifyFrame() {
    frame_->send(WM_COMMAND, id_, CMDSRC_PUSHBUTTON);
}

bool PushButton::kindKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Holding Enter clicks once, not once per repeat, yet each repeat still counts as handled so
    // Qt does nothing with it.
    if (!event->isAutoRepeat())
        click();
    return true;
}

template <class Base> void ChoiceButton<Base>::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click already notified; the second becomes the enter notification.
    event->accept();
    if (event->button() != Qt::LeftButton || !this->isEnabled())
        return;
    // The release ending the double click would otherwise click again and send a second select
    // notification.
    swallowRelease_ = true;
    // The notification code goes above bit 16 and the id below it, so a double click on id 5 sends
    // 5 | BN_DBLCLICKED << 16.
    this->frame_->send(WM_CONTROL, this->id_ | BN_DBLCLICKED << 16);
}

template <class Base> void ChoiceButton<Base>::mouseReleaseEvent(QMouseEvent* event) {
    if (swallowRelease_) {
        swallowRelease_ = false;
        event->accept();
        return;
    }
    Base::mouseReleaseEvent(event);
}

template <class Base> void ChoiceButton<Base>::nextCheckState() {
    // A box that is not automatic keeps its state when clicked; the click is still reported, and
    // only the program changes the state.
    if (this->autoState)
        Base::nextCheckState();
}

template <class Base> void ChoiceButton<Base>::notifyFrame() {
    this->frame_->send(WM_CONTROL, this->id_ | BN_CLICKED << 16);
}

template <class Base> bool ChoiceButton<Base>::kindKey(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    event->ignore();
    return true;
}

RadioButton::RadioButton(FrameWidget* frame, unsigned long id, bool changesOwnState)
    : ChoiceButton(frame, id, changesOwnState) {
    setAutoExclusive(false); // the frame's radio buttons are cleared in nextCheckState
}

void RadioButton::nextCheckState() {
    if (!autoState)
        return;
    // Clicking a radio that is already checked leaves it checked instead of toggling it off.
    setChecked(true);
    for (const ControlSlot& slot : frame_->controls)
        if (auto* other = dynamic_cast<RadioButton*>(slot.widget); other && other != this)
            other->setChecked(false);
}

bool RadioButton::kindKey(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Left && key != Qt::Key_Down && key != Qt::Key_Right)
        return ChoiceButton::kindKey(event);
    // The cursor keys move among the frame's radio buttons and select as they go.
    std::vector<QWidget*> radios;
    // Only enabled radios that are visible in the frame take part, in the order of the frame's
    // control list.
    for (const ControlSlot& slot : frame_->controls)
        if (dynamic_cast<RadioButton*>(slot.widget) && slot.widget->isEnabled() &&
            slot.widget->isVisibleTo(frame_))
            radios.push_back(slot.widget);
    auto at = std::find(radios.begin(), radios.end(), this);
    // When this radio is alone or is not in the list, the key is still swallowed but nothing
    // moves.
    if (at == radios.end() || radios.size() < 2)
        return true;
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    std::size_t index = static_cast<std::size_t>(at - radios.begin());
    // Moving back adds the size before subtracting, so the unsigned index cannot wrap: with 3
    // radios, Up at index 0 gives (0 + 3 - 1) % 3 = 2, and Down at 2 gives 0.
    index = back ? (index + radios.size() - 1) % radios.size() : (index + 1) % radios.size();
    auto* next = static_cast<RadioButton*>(radios[index]);
    next->setFocus(Qt::TabFocusReason);
    // The click goes through nextCheckState and clicked, so the new radio is checked when
    // automatic and the frame gets its select notification.
    next->click();
    return true;
}

// These instantiations match the extern declarations in the header; the member definitions exist
// only here.
template class Button<QPushButton>;
template class Button<QRadioButton>;
template class Button<QCheckBox>;
template class ChoiceButton<QRadioButton>;
template class ChoiceButton<QCheckBox>;

} // namespace platform::detail
