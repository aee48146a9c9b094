#include "SpinField.h"

#include <QLineEdit>

#include <algorithm>

namespace platform::detail {

SpinField::SpinField(QWidget* parent) : QAbstractSpinBox(parent) {
    // Without keyboard tracking the base class never interprets the text as a value of its own.
    setKeyboardTracking(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The entry validates an edit before it reports the change, so this is the length before it.
    connect(lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& now) { lengthBeforeEdit = now.size(); });
}

QString SpinField::text() const {
    return lineEdit()->text();
}

void SpinField::setText(const QString& text) {
    programWriting = true;
    lineEdit()->setText(text);
    programWriting = false;
}

long SpinField::number() const {
    const QString text = lineEdit()->text().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Unsigned, so that an overlong number wraps rather than overflows.
    unsigned long value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return static_cast<long>(negative ? 0 - value : value);
}

void SpinField::stepBy(int steps) {
    const long long stepped = static_cast<long long>(number()) + steps;
    const long value = static_cast<long>(std::clamp<long long>(stepped, low, high));
    setText(QString::number(value));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
    const long value = number();
    StepEnabled enabled = StepNone;
    if (std::clamp(value < high ? value + 1 : value, low, high) != value)
        enabled |= StepUpEnabled;
    if (std::clamp(value > low ? value - 1 : value, low, high) != value)
        enabled |= StepDownEnabled;
    return enabled;
}

// Every edit the user makes (keys, paste, middle click, drop, input method) passes here, and the
// entry undoes one judged invalid. The user's text is digits only, no more of them than the
// limit; the program's own text may be longer, and then the user can only shorten it. Keeping
// the held text valid this way keeps the entry refusing: it stops once its text is invalid.
QValidator::State SpinField::validate(QString& input, int&) const {
    if (programWriting)
        return QValidator::Acceptable;
    for (QChar c : input)
        if (!c.isDigit() || c.unicode() >= 128)
            return QValidator::Invalid;
    const auto length = static_cast<unsigned long>(input.size());
    if (limit && length > limit && input.size() >= lengthBeforeEdit)
        return QValidator::Invalid;
    // An empty field is left to be; the program reads it as 0.
    return input.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

} // namespace platform::detail
