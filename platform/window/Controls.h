#pragma once

#include "IWindow.h"
#include "ValueTypes.h"

#include <stdexcept>
#include <string>

class IString;

// Wrappers of the controls a frame loaded from its template. Each is built from the control's
// id and its frame, and wraps the existing control; it neither creates nor destroys it.
// Constructing a wrapper for an id the frame does not have throws IControlNotFound.
class IControlNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IControl : public IWindow {
public:
    // A control disabled while it has the focus leaves it with its frame, not with a neighbour,
    // and takes it back once enabled.
    IWindow& enable(bool enable = true) override;

protected:
    IControl(unsigned long id, IWindow* parent);
};

class IButton : public IControl {
public:
    // Drawn in the highlighted (pressed) state; does not make it a default button.
    IButton& highlight(bool highlight = true);
    IButton& unhighlight() { return highlight(false); }
    bool isHighlighted() const;

protected:
    using IControl::IControl;
};

class IPushButton : public IButton {
public:
    IPushButton(unsigned long id, IWindow* parent);
};

// An auto radio button: a click selects it and clears the others of its frame.
class IRadioButton : public IButton {
public:
    IRadioButton(unsigned long id, IWindow* parent);
    // Selects it without raising a notification.
    IRadioButton& select();
    bool isSelected() const;
};

// An auto check box: a click toggles it.
class ICheckBox : public IButton {
public:
    ICheckBox(unsigned long id, IWindow* parent);
    ICheckBox& select(bool check = true);
    bool isSelected() const;
};

class IStaticText : public IControl {
public:
    IStaticText(unsigned long id, IWindow* parent);
    IStaticText& setText(const char* text);
    IStaticText& setText(const IString& text);
    std::string text() const;
};

class IListBox : public IControl {
public:
    static constexpr unsigned long end = 0xFFFFFFFFul;

    IListBox(unsigned long id, IWindow* parent);
    // Inserts text at index (end: after the last item); returns the item's index. A text larger
    // than the memory left can hold is kept by its start.
    unsigned long add(unsigned long index, const char* text);
    unsigned long count() const;
    std::string itemText(unsigned long index) const;
};

class IBaseSpinButton : public IControl {
public:
    // The most characters the user can type; text set by the program is not cut.
    IBaseSpinButton& setLimit(unsigned long characters);
    IBaseSpinButton& enableTabStop(bool tabStop = true);
    bool isTabStop() const;

protected:
    using IControl::IControl;
};

// A numeric spin button. The arrows step within the range; the program's own values are written
// as they are, neither clamped to the range nor cut to the limit.
class INumericSpinButton : public IBaseSpinButton {
public:
    // Throws std::invalid_argument for a control without the numeric-only style.
    INumericSpinButton(unsigned long id, IWindow* parent);
    INumericSpinButton& setRange(const IRange& range, bool rangeIsLimit = false);
    // Writes value's decimal text, unless the field already reads that number.
    INumericSpinButton& setValue(long value);
    // The field's text read as a signed decimal number; 0 when it holds no digits.
    long value() const;
};
