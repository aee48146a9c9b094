#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Dialog templates as data. Positions and sizes are dialog units from the lower-left corner,
// y upward: one x unit is a quarter of the dialog font's average character width, one y unit an
// eighth of its character height. The frame's size is the window's inner size.

enum class ControlClass { Button, Static, ListBox, SpinButton };

// Window styles (high word) and class styles (low word) the layer understands.
namespace WindowStyle {
constexpr std::uint32_t Visible = 0x80000000;
constexpr std::uint32_t Disabled = 0x40000000;
constexpr std::uint32_t ClipSiblings = 0x10000000;
constexpr std::uint32_t SaveBits = 0x04000000;
constexpr std::uint32_t TabStop = 0x00020000;
constexpr std::uint32_t Group = 0x00010000;
} // namespace WindowStyle
namespace ButtonStyle {
constexpr std::uint32_t PushButton = 0x0000;
constexpr std::uint32_t CheckBox = 0x0001; // the program sets its state
constexpr std::uint32_t AutoCheckBox = 0x0002;
constexpr std::uint32_t RadioButton = 0x0003; // the program sets its state
constexpr std::uint32_t AutoRadioButton = 0x0004;
constexpr std::uint32_t ThreeState = 0x0005;
constexpr std::uint32_t AutoThreeState = 0x0006;
constexpr std::uint32_t KindMask = 0x000F;
} // namespace ButtonStyle
namespace StaticStyle {
constexpr std::uint32_t Text = 0x0001;
constexpr std::uint32_t GroupBox = 0x0002;
constexpr std::uint32_t Icon = 0x0003;
constexpr std::uint32_t KindMask = 0x007F;
constexpr std::uint32_t Center = 0x0100;  // text centred (else left aligned)
constexpr std::uint32_t Right = 0x0200;   // text right aligned
constexpr std::uint32_t VCenter = 0x0400; // text vertically centred (else top aligned)
constexpr std::uint32_t Bottom = 0x0800;  // text at the bottom
constexpr std::uint32_t WordBreak = 0x4000;
} // namespace StaticStyle
namespace ListBoxStyle {
constexpr std::uint32_t HorzScroll = 0x0008;
}
namespace SpinButtonStyle {
constexpr std::uint32_t NumericOnly = 0x0001;
constexpr std::uint32_t Master = 0x0010;
} // namespace SpinButtonStyle
namespace FrameStyle {
constexpr std::uint32_t DlgBorder = 0x00000080; // fixed size
}
namespace FrameCreation { // the frame's control data
constexpr std::uint32_t TitleBar = 0x00000001;
constexpr std::uint32_t SysMenu = 0x00000002;
constexpr std::uint32_t MinButton = 0x00000010;
constexpr std::uint32_t MaxButton = 0x00000020;
} // namespace FrameCreation

struct ControlTemplate {
    ControlClass kind;
    std::uint16_t id;
    std::uint32_t style;
    // "~" marks the mnemonic letter. A static icon's text is 0xFF and the icon id, low byte first.
    std::string_view text;
    short x, y, cx, cy;
};

struct DialogTemplate {
    std::uint16_t id;
    std::uint16_t codePage;
    std::string_view title;
    std::uint32_t style;
    std::uint32_t frameFlags;                  // the frame's control data
    short x, y, cx, cy;                        // position relative to the desktop
    std::span<const ControlTemplate> children; // template order: tab and z-order
};

// The program's own resources; defined by the resources library.
namespace platform {
const DialogTemplate* findDialogTemplate(unsigned long id);
// An icon as XPM lines, or null.
const char* const* findIcon(unsigned long id);
} // namespace platform
