#pragma once

// The push buttons, radio buttons and check boxes behind the button wrappers.

#include "FrameWidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace platform::detail {

// What every button shares, also for the wrappers and the tests that look at it.
struct ButtonState {
    virtual ~ButtonState() = default;
    bool highlighted = false;
    bool autoState = true; // a click changes the state itself (auto radio, auto check box)
};

// The shared piece: drawn pressed while highlighted, its mnemonic pressed at once, the whole
// control taking the click, Escape left to the frame, and a click told to the frame.
template <class Base> class Button : public Base, public ButtonState {
public:
    Button(FrameWidget* frame, unsigned long id, bool changesOwnState);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

    // What each kind does its own way.
    virtual QStyle::ControlElement element() const = 0;
    virtual void notifyFrame() = 0;
    // True when the kind handled the key.
    virtual bool kindKey(QKeyEvent* event) = 0;

    FrameWidget* frame_;
    unsigned long id_;
};

// A push button: Enter presses it, and its click is a command.
class PushButton final : public Button<QPushButton> {
public:
    PushButton(FrameWidget* frame, unsigned long id);

protected:
    QStyle::ControlElement element() const override { return QStyle::CE_PushButton; }
    void notifyFrame() override;
    bool kindKey(QKeyEvent* event) override;
};

// Radio buttons and check boxes: a click is a select notification, a double click the enter
// notification.
template <class Base> class ChoiceButton : public Button<Base> {
public:
    using Button<Base>::Button;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void nextCheckState() override;
    void notifyFrame() override;
    bool kindKey(QKeyEvent* event) override;

private:
    bool swallowRelease_ = false;
};

// The layer keeps a frame's radio buttons exclusive and moves among them with the cursor keys.
class RadioButton final : public ChoiceButton<QRadioButton> {
public:
    RadioButton(FrameWidget* frame, unsigned long id, bool changesOwnState);

protected:
    QStyle::ControlElement element() const override { return QStyle::CE_RadioButton; }
    void nextCheckState() override;
    bool kindKey(QKeyEvent* event) override;
};

class CheckBox final : public ChoiceButton<QCheckBox> {
public:
    using ChoiceButton<QCheckBox>::ChoiceButton;

protected:
    QStyle::ControlElement element() const override { return QStyle::CE_CheckBox; }
};

extern template class Button<QPushButton>;
extern template class Button<QRadioButton>;
extern template class Button<QCheckBox>;
extern template class ChoiceButton<QRadioButton>;
extern template class ChoiceButton<QCheckBox>;

} // namespace platform::detail
