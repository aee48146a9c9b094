#pragma once

#include <QAbstractSpinBox>
#include <QString>
#include <QValidator>

namespace platform::detail {

// A numeric field with arrows. Unlike QSpinBox it keeps whatever number the program writes.
class SpinField : public QAbstractSpinBox {
public:
    explicit SpinField(QWidget* parent);

    long low = 0, high = 0;
    unsigned long limit = 0; // 0: no limit on typing

    QString text() const;
    void setText(const QString& text);
    long number() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    bool programWriting = false;
    qsizetype lengthBeforeEdit = 0; // the entry's text length before the edit being validated
};

} // namespace platform::detail
