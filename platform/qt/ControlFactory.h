#pragma once

// Builds a frame's controls from the items of its template, and reads a template's styles.

#include "DialogTemplate.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace platform::detail {

class FrameWidget;

// Builds one control of a template inside its frame.
QWidget* createControl(FrameWidget* frame, const ControlTemplate& control, short frameCy);

enum class ButtonKind { Push, Radio, Check };
ButtonKind buttonKind(std::uint32_t style);
enum class StaticKind { Text, GroupBox, Icon };
StaticKind staticKind(std::uint32_t style);

// "~" marks the mnemonic letter; Qt's marker is "&", so a literal "&" is doubled.
QString mnemonicText(std::string_view text);
// What a mnemonic text shows: the markers removed, "&&" back to "&".
std::string shownText(const QString& text);
// A group box's title marks no mnemonic: an '&' in it is shown as it is.
QString groupTitle(QString text);

} // namespace platform::detail
