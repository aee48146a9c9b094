/*
 * Holds the program's dialog templates as constant tables, and findDialogTemplate looks one up by
 * dialog id. Each dialog entry gives its id, code page, title, frame style, creation flags, four
 * coordinates and an array of child control templates. Dialog and control ids come from zelvano.h,
 * so the code that handles a control and the template that creates it agree. Static labels and
 * group boxes that no code refers to keep bare numbers. Every table is constexpr, so a template
 * that was found stays valid for the whole run.
 */
#include "DialogTemplate.h"
#include "zelvano.h"

#include <string_view>

using namespace std::literals;

namespace {

// A single code page shared by all four dialog templates.
constexpr std::uint16_t CodePage = 437;
// The frame style used by all four dialogs; they differ only in their creation flags, where the
// main window alone adds MinButton.
constexpr std::uint32_t DialogFrame = WindowStyle::Visible | WindowStyle::ClipSiblings |
                                      WindowStyle::SaveBits | FrameStyle::DlgBorder;

// Each control style combines Visible with a class style. Buttons and the list add TabStop, while
// the static items and the spin field add Group.
constexpr std::uint32_t PushButton =
    WindowStyle::Visible | WindowStyle::TabStop | ButtonStyle::PushButton;
constexpr std::uint32_t RadioButton =
    WindowStyle::Visible | WindowStyle::TabStop | ButtonStyle::AutoRadioButton;
constexpr std::uint32_t CheckBox =
    WindowStyle::Visible | WindowStyle::TabStop | ButtonStyle::AutoCheckBox;
constexpr std::uint32_t GroupBox =
    WindowStyle::Visible | WindowStyle::Group | StaticStyle::GroupBox;
constexpr std::uint32_t Label = WindowStyle::Visible | WindowStyle::Group | StaticStyle::Text;
// The same as Label plus VCenter; only the version text of the About box uses it.
constexpr std::uint32_t CentredLabel = Label | StaticStyle::VCenter;
constexpr std::uint32_t StaticIcon = WindowStyle::Visible | WindowStyle::Group | StaticStyle::Icon;
// The spin button wrapper refuses a field that is not numeric only.
constexpr std::uint32_t TimeSpin = WindowStyle::Visible | WindowStyle::Group |
                                   WindowStyle::TabStop | SpinButtonStyle::NumericOnly |
                                   SpinButtonStyle::Master;
constexpr std::uint32_t LogList =
    WindowStyle::Visible | WindowStyle::TabStop | ListBoxStyle::HorzScroll;

using C = ControlClass;

// Children of the meter window. The value fields start with empty text, and their captions are
// separate labels with literal ids from 109 to 127.
constexpr ControlTemplate mainChildren[] = {
    {C::Button, StartButtonId, PushButton, "Sta~rt", 11, 6, 40, 14},
    {C::Button, StopButtonId, PushButton, "S~top", 55, 6, 40, 14},
    {C::Button, ViewButtonId, PushButton, "~View", 99, 6, 40, 14},
    {C::Button, SetupButtonId, PushButton, "~Setup", 144, 6, 40, 14},
    {C::Button, CityButtonId, RadioButton, "City", 196, 75, 73, 10},
    {C::Button, Region50ButtonId, RadioButton, "Region 50km", 196, 61, 73, 10},
    {C::Button, Region200ButtonId, RadioButton, "Region 200km", 196, 47, 73, 10},
    {C::Button, FernzoneButtonId, RadioButton, "Fernzone", 196, 33, 73, 10},
    {C::Static, 109, GroupBox, "", 190, 30, 90, 61},
    {C::Static, 110, Label, "Dauer", 13, 72, 48, 8},
    {C::Static, 111, Label, "Rest. Einh.", 14, 53, 48, 8},
    {C::Static, 112, Label, "Kosten", 14, 45, 48, 8},
    {C::Static, 113, Label, "S/Einheit", 14, 37, 48, 8},
    {C::Static, DurationFieldId, Label, "", 68, 72, 51, 8},
    {C::Static, UnitLeftFieldId, Label, "", 68, 53, 51, 8},
    {C::Static, CostFieldId, Label, "", 68, 45, 51, 8},
    {C::Static, SecondsPerUnitFieldId, Label, "", 68, 37, 43, 8},
    {C::Static, 118, GroupBox, "", 3, 30, 184, 61},
    {C::Button, AboutButtonId, PushButton, "~About", 188, 6, 40, 14},
    {C::Button, ExitButtonId, PushButton, "E~xit", 233, 6, 40, 14},
    {C::Static, 123, Label, "(hh:mm:ss)", 120, 72, 55, 8},
    {C::Static, 124, Label, "(mm:ss)", 120, 53, 55, 8},
    {C::Static, 125, Label, "DM/m", 120, 37, 32, 8},
    {C::Static, DmPerMinuteFieldId, Label, "", 153, 37, 28, 8},
    {C::Static, 127, Label, "DM/Gesamt", 120, 45, 61, 8},
};

// OkButtonId also appears in the View Logfile and About dialogs, so a control id here is unique
// only within its own dialog.
constexpr ControlTemplate setupChildren[] = {
    {C::Button, AcousticAlarmBoxId, CheckBox, "Alarm Akkustisch", 9, 56, 96, 10},
    {C::SpinButton, TimeLimitSpinId, TimeSpin, "", 110, 53, 32, 12},
    {C::Button, MessageAlarmBoxId, CheckBox, "Alarm Meldung", 9, 46, 96, 10},
    {C::Button, TonePerUnitBoxId, CheckBox, "Ton je Einheit", 9, 36, 96, 10},
    {C::Static, 207, Label, "Min", 148, 55, 20, 8},
    {C::Static, 208, GroupBox, "", 3, 33, 170, 42},
    {C::Button, OkButtonId, PushButton, "~Ok", 9, 7, 40, 14},
    {C::Button, CancelButtonId, PushButton, "Cancel", 52, 7, 40, 14},
    {C::Button, LogFileBoxId, CheckBox, "Logfile", 111, 36, 56, 10},
};

// The log list and an Ok button.
constexpr ControlTemplate logViewChildren[] = {
    {C::ListBox, LogListId, LogList, "", 6, 38, 243, 75},
    {C::Button, OkButtonId, PushButton, "~Ok", 11, 11, 40, 14},
};

// 0xFF and then the icon's id, low byte first: the item names its icon resource.
static_assert(AboutIconId == 0x0197);
// The sv literal takes its length from the literal itself rather than from a terminating NUL, so
// all three bytes are kept.
constexpr std::string_view AboutIconRef = "\xFF\x97\x01"sv;

constexpr ControlTemplate aboutChildren[] = {
    {C::Static, VersionTextId, CentredLabel, "", 59, 80, 95, 8},
    // Each notice line fits the 95 units of its item without wrapping.
    {C::Static, 402, Label, "Call charge meter", 59, 64, 95, 8},
    {C::Static, 403, Label, "German tariff of 1996", 59, 51, 95, 8},
    {C::Static, 404, Label, "Licence: MIT", 59, 43, 95, 8},
    {C::Static, 405, Label, "(C) Zelvano developers", 59, 35, 95, 8},
    {C::Button, OkButtonId, PushButton, "~Ok", 19, 13, 40, 14},
    {C::Static, AboutIconId, StaticIcon, AboutIconRef, 19, 61, 20, 16},
};

// Every dialog gets TitleBar and SysMenu, and the main entry below ORs in MinButton as well.
constexpr std::uint32_t DialogFlags = FrameCreation::TitleBar | FrameCreation::SysMenu;

// Each dialog id appears once, so the first match in findDialogTemplate is the only one.
constexpr DialogTemplate templates[] = {
    {MainDialogId, CodePage, "Zelvano for OS/2", DialogFrame,
     DialogFlags | FrameCreation::MinButton, -10, -4, 283, 95, mainChildren},
    {SetupDialogId, CodePage, "Setup", DialogFrame, DialogFlags, 12, 51, 176, 77, setupChildren},
    {LogViewDialogId, CodePage, "View Logfile", DialogFrame, DialogFlags, 8, 17, 255, 115,
     logViewChildren},
    {AboutDialogId, CodePage, "Copyright", DialogFrame, DialogFlags, 20, 33, 170, 96,
     aboutChildren},
};

} // namespace

namespace platform {

// A linear search over the four entries that returns a pointer into the static table. Example: id
// 200 yields the Setup entry, while 401, a control id, yields null.
const DialogTemplate* findDialogTemplate(unsigned long id) {
    for (const DialogTemplate& t : templates)
        if (t.id == id)
            return &t;
    return nullptr;
}

} // namespace platform
