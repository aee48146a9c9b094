#pragma once

// Conversions between the layer's types and Qt's, in one place.

#include "ValueTypes.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <string_view>

namespace platform::detail {

// The program's texts are UTF-8.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString toQString(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

inline QColor toQColor(const IColor& color) {
    return QColor(color.redMix(), color.greenMix(), color.blueMix());
}

inline IColor toIColor(const QColor& color) {
    return IColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue()));
}

// The colour a widget draws its text in.
inline IColor foregroundOf(const QWidget* widget) {
    return toIColor(widget->palette().color(QPalette::Active, QPalette::WindowText));
}

} // namespace platform::detail
