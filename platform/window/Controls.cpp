/*
 * Wraps widgets that a frame already created from its template. A wrapper finds its widget by id
 * in the parent's frame and binds it through IControl's constructor. The leaf constructors then
 * check the widget's kind and throw std::invalid_argument when it does not match. Every method
 * casts the widget to the type it needs on each call. When the cast fails, setters do nothing and
 * getters return false, zero or an empty string.
 */
#include "Controls.h"

#include "ButtonWidgets.h"
#include "ControlFactory.h"
#include "FrameWidget.h"
#include "IString.h"
#include "ListBoxWidget.h"
#include "QtConvert.h"
#include "SpinField.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace platform::detail;

namespace {

// Throws IControlNotFound when the parent is null, has no widget, yields no frame, or its frame
// has no slot with this id.
const ControlSlot& slotFor(unsigned long id, IWindow* parent) {
    auto* frame = parent && parent->widget() ? frameOf(parent->widget()) : nullptr;
    const ControlSlot* slot = frame ? frame->find(id) : nullptr;
    if (!slot)
        throw IControlNotFound("no control " + std::to_string(id) + " in the frame");
    return *slot;
}

// dynamic_cast gives null for a null widget or one of another type, which the methods below treat
// as "do nothing".
template <class W> W* as(QWidget* widget) {
    return dynamic_cast<W*>(widget);
}

// A wrapper of the wrong kind would silently do nothing: the control with this id must be one.
void requireKind(bool isKind, unsigned long id, const char* kind) {
    if (!isKind)
        throw std::invalid_argument("control " + std::to_string(id) + " is not a " + kind);
}

} // namespace

IControl::IControl(unsigned long id, IWindow* parent) {
    setWidget(slotFor(id, parent).widget, id);
}

// Focus is held before disabling and restored only after enabling, so a focused control gives the
// focus to its frame rather than a neighbour.
IWindow& IControl::enable(bool enable) {
    FrameWidget* frame = frameOf(widget());
    if (frame && !enable)
        frame->holdFocus(widget());
    IWindow::enable(enable);
    if (frame && enable)
        frame->restoreFocus();
    return *this;
}

IButton& IButton::highlight(bool highlight) {
    // Assigns and repaints only on a real change; update() schedules a repaint rather than drawing
    // at once.
    if (auto* state = as<ButtonState>(widget()); state && state->highlighted != highlight) {
        state->highlighted = highlight;
        widget()->update();
    }
    return *this;
}

bool IButton::isHighlighted() const {
    auto* state = as<ButtonState>(widget());
    return state && state->highlighted;
}

IPushButton::IPushButton(unsigned long id, IWindow* parent) : IButton(id, parent) {
    requireKind(as<PushButton>(widget()), id, "push button");
}

IRadioButton::IRadioButton(unsigned long id, IWindow* parent) : IButton(id, parent) {
    requireKind(as<RadioButton>(widget()), id, "radio button");
}

IRadioButton& IRadioButton::select() {
    // Only this one: clearing the others is what a click does, not the program's select.
    if (auto* radio = as<RadioButton>(widget()))
        radio->setChecked(true);
    return *this;
}

bool IRadioButton::isSelected() const {
    auto* radio = as<RadioButton>(widget());
    return radio && radio->isChecked();
}

ICheckBox::ICheckBox(unsigned long id, IWindow* parent) : IButton(id, parent) {
    requireKind(as<CheckBox>(widget()), id, "check box");
}

ICheckBox& ICheckBox::select(bool check) {
    if (auto* box = as<CheckBox>(widget()))
        box->setChecked(check);
    return *this;
}

bool ICheckBox::isSelected() const {
    auto* box = as<CheckBox>(widget());
    // Any state other than Unchecked counts, so a partially checked box reads as selected.
    return box && box->checkState() != Qt::Unchecked;
}

IStaticText::IStaticText(unsigned long id, IWindow* parent) : IControl(id, parent) {
    // A group box is accepted as static text too; its title stands in for the text.
    requireKind(as<QLabel>(widget()) || as<QGroupBox>(widget()), id, "static text");
}

// A group box's title goes through groupTitle here and comes back through shownText in text(), so
// the two must stay paired.
IStaticText& IStaticText::setText(const char* text) {
    const QString qtext = toQString(text);
    if (auto* label = as<QLabel>(widget()))
        label->setText(qtext);
    else if (auto* box = as<QGroupBox>(widget()))
        box->setTitle(groupTitle(qtext));
    return *this;
}

IStaticText& IStaticText::setText(const IString& text) {
    return setText(text.c_str());
}

std::string IStaticText::text() const {
    if (auto* label = as<QLabel>(widget()))
        return label->text().toStdString();
    if (auto* box = as<QGroupBox>(widget()))
        return shownText(box->title());
    return {};
}

IListBox::IListBox(unsigned long id, IWindow* parent) : IControl(id, parent) {
    requireKind(as<ListBox>(widget()), id, "list box");
}

unsigned long IListBox::add(unsigned long index, const char* text) {
    auto* list = as<ListBox>(widget());
    // Without a list this returns 0, which cannot be told apart from an insert at index 0.
    if (!list)
        return 0;
    // Clamping makes end, or any index past the last item, an append: with 3 items, index end
    // gives at = 3; index 1 inserts before the current second item and returns 1.
    const std::size_t at = std::min<std::size_t>(index, list->lines->size());
    list->lines->insert(at, text ? text : "");
    return static_cast<unsigned long>(at);
}

unsigned long IListBox::count() const {
    auto* list = as<ListBox>(widget());
    return list ? static_cast<unsigned long>(list->lines->size()) : 0;
}

std::string IListBox::itemText(unsigned long index) const {
    auto* list = as<ListBox>(widget());
    // An index at or past the count, end included, gives an empty string rather than throwing.
    if (!list || index >= list->lines->size())
        return {};
    return std::string(list->lines->line(index));
}

IBaseSpinButton& IBaseSpinButton::setLimit(unsigned long characters) {
    if (auto* spin = as<SpinField>(widget()))
        spin->limit = characters;
    return *this;
}

IBaseSpinButton& IBaseSpinButton::enableTabStop(bool tabStop) {
    if (widget())
        setTabStop(widget(), tabStop);
    return *this;
}

bool IBaseSpinButton::isTabStop() const {
    return widget() && platform::detail::isTabStop(widget());
}

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* parent)
    : IBaseSpinButton(id, parent) {
    // The slot is looked up again because the widget's type alone does not show the NumericOnly
    // style flag kept in the slot.
    const ControlSlot& slot = slotFor(id, parent);
    requireKind(slot.kind == ControlClass::SpinButton &&
                    (slot.style & SpinButtonStyle::NumericOnly),
                id, "numeric spin button");
}

INumericSpinButton& INumericSpinButton::setRange(const IRange& range, bool rangeIsLimit) {
    auto* spin = as<SpinField>(widget());
    if (!spin)
        return *this;
    spin->low = range.lowerBound();
    spin->high = range.upperBound();
    if (rangeIsLimit) {
        // The width counts the decimal characters, including a minus sign. For example, -500..99
        // gives widths 4 and 2, so the limit is 4.
        const auto width = [](long bound) { return std::to_string(bound).size(); };
        spin->limit = static_cast<unsigned long>(std::max(width(spin->low), width(spin->high)));
    }
    return *this;
}

INumericSpinButton& INumericSpinButton::setValue(long value) {
    auto* spin = as<SpinField>(widget());
    // The text is written only when number() differs from value, so a field already reading that
    // number keeps its text as it is.
    if (spin && spin->number() != value)
        spin->setText(QString::number(value));
    return *this;
}

long INumericSpinButton::value() const {
    auto* spin = as<SpinField>(widget());
    // A missing field reads as 0, the same as a field holding no digits.
    return spin ? spin->number() : 0;
}
