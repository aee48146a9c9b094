#pragma once

// Templates of the layer tests' own, in the shape of the program's main window and dialogs. A
// test that looks at what a template holds (a control's text, kind, place or style, the order
// of the tab stops) reads it here, so the program's windows can change without moving it.
#include "DialogTemplate.h"
#include "Testing.h"
#include "zelvano.h"

#include <cstdint>
#include <string_view>

namespace sample {

namespace style {
constexpr std::uint32_t Frame = WindowStyle::Visible | WindowStyle::ClipSiblings |
                                WindowStyle::SaveBits | FrameStyle::DlgBorder;
constexpr std::uint32_t Push =
    WindowStyle::Visible | WindowStyle::TabStop | ButtonStyle::PushButton;
constexpr std::uint32_t Radio =
    WindowStyle::Visible | WindowStyle::TabStop | ButtonStyle::AutoRadioButton;
constexpr std::uint32_t Check =
    WindowStyle::Visible | WindowStyle::TabStop | ButtonStyle::AutoCheckBox;
constexpr std::uint32_t Group = WindowStyle::Visible | WindowStyle::Group | StaticStyle::GroupBox;
constexpr std::uint32_t Label = WindowStyle::Visible | WindowStyle::Group | StaticStyle::Text;
constexpr std::uint32_t Icon = WindowStyle::Visible | WindowStyle::Group | StaticStyle::Icon;
constexpr std::uint32_t Spin = WindowStyle::Visible | WindowStyle::Group | WindowStyle::TabStop |
                               SpinButtonStyle::NumericOnly | SpinButtonStyle::Master;
constexpr std::uint32_t List =
    WindowStyle::Visible | WindowStyle::TabStop | ListBoxStyle::HorzScroll;
} // namespace style

using C = ControlClass;

// The main window: push buttons in a row along the bottom, radio buttons under a group box that
// comes after them in the template, and labels with their value fields in a second group box.
// It sits partly off the desktop's lower left, and has a minimise button.
constexpr unsigned long MainId = 9100;
constexpr unsigned long FirstButton = 1; // "~First"
constexpr unsigned long SecondButton = 2;
constexpr unsigned long OneRadio = 3;
constexpr unsigned long TwoRadio = 4;
constexpr unsigned long ThreeRadio = 5;
constexpr unsigned long RadioGroup = 6;
constexpr unsigned long TopLabel = 7;
constexpr unsigned long TopValue = 8;
constexpr unsigned long BottomLabel = 9;
constexpr unsigned long BottomValue = 10;
constexpr unsigned long ValueGroup = 11;
constexpr unsigned long LastButton = 12; // "~Last"

constexpr ControlTemplate mainChildren[] = {
    {C::Button, FirstButton, style::Push, "~First", 8, 6, 40, 14},
    {C::Button, SecondButton, style::Push, "Seco~nd", 52, 6, 40, 14},
    {C::Button, OneRadio, style::Radio, "One", 140, 66, 50, 10},
    {C::Button, TwoRadio, style::Radio, "Two", 140, 54, 50, 10},
    {C::Button, ThreeRadio, style::Radio, "Three", 140, 42, 50, 10},
    {C::Static, RadioGroup, style::Group, "", 134, 38, 62, 44},
    {C::Static, TopLabel, style::Label, "Top", 10, 66, 40, 8},
    {C::Static, TopValue, style::Label, "", 54, 66, 40, 8},
    {C::Static, BottomLabel, style::Label, "Bottom", 10, 54, 40, 8},
    {C::Static, BottomValue, style::Label, "", 54, 54, 40, 8},
    {C::Static, ValueGroup, style::Group, "", 4, 38, 126, 44},
    {C::Button, LastButton, style::Push, "~Last", 152, 6, 40, 14},
};
constexpr DialogTemplate mainFrame = {MainId,
                                      437,
                                      "Sample main",
                                      style::Frame,
                                      FrameCreation::TitleBar | FrameCreation::SysMenu |
                                          FrameCreation::MinButton,
                                      -10,
                                      -4,
                                      200,
                                      90,
                                      mainChildren};

// A dialog: a notice, two check boxes around a numeric spin button in a group box, an icon, OK
// and Cancel, and a list box that scrolls sideways last of all.
constexpr unsigned long DialogId = 9101;
constexpr unsigned long Notice = 21;
constexpr unsigned long AlarmBox = 22; // "~Alarm"
constexpr unsigned long Spin = 23;
constexpr unsigned long ToneBox = 24;
constexpr unsigned long BoxGroup = 25;
constexpr unsigned long Ok = 26; // "~Ok"
constexpr unsigned long Cancel = 27;
constexpr unsigned long Icon = 28;
constexpr unsigned long List = 29;

// An icon item's text: 0xFF, then the icon's id, low byte first.
constexpr char iconText[] = {'\xFF', static_cast<char>(MainIconId & 0xFF),
                             static_cast<char>(MainIconId >> 8)};

constexpr ControlTemplate dialogChildren[] = {
    {C::Static, Notice, style::Label, "Notice", 8, 98, 60, 8},
    {C::Button, AlarmBox, style::Check, "~Alarm", 8, 84, 70, 10},
    {C::SpinButton, Spin, style::Spin, "", 84, 82, 32, 12},
    {C::Button, ToneBox, style::Check, "Tone", 8, 72, 70, 10},
    {C::Static, BoxGroup, style::Group, "", 4, 68, 120, 28},
    {C::Static, Icon, style::Icon, std::string_view(iconText, 3), 140, 78, 20, 16},
    {C::Button, Ok, style::Push, "~Ok", 8, 6, 40, 14},
    {C::Button, Cancel, style::Push, "Cancel", 52, 6, 40, 14},
    {C::ListBox, List, style::List, "", 8, 24, 164, 40},
};
constexpr DialogTemplate dialogFrame = {DialogId,
                                        437,
                                        "Sample dialog",
                                        style::Frame,
                                        FrameCreation::TitleBar | FrameCreation::SysMenu,
                                        12,
                                        51,
                                        180,
                                        110,
                                        dialogChildren};

// Frames built while it lives find these templates.
class Templates {
public:
    Templates() {
        platform::testing::provideDialogTemplate(MainId, &mainFrame);
        platform::testing::provideDialogTemplate(DialogId, &dialogFrame);
    }
    ~Templates() {
        platform::testing::provideDialogTemplate(MainId, nullptr);
        platform::testing::provideDialogTemplate(DialogId, nullptr);
    }
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;
};

} // namespace sample
