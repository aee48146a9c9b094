/*
 * Looks up the four dialog templates and two icons through platform::findDialogTemplate and
 * platform::findIcon by id and checks them against fixed tables. Frames and children are checked
 * with parameterised tests, each table row naming its own instance through rows::Named and
 * rows::byName. Other tests cover child order, child counts, style bits and ids that have no
 * template. The icon tests pass the XPM string arrays through parse, which splits out the header,
 * colour lines, colour keys, the transparent key and the pixel rows.
 */
#include "DialogTemplate.h"
#include "NamedRow.h"
#include "zelvano.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Linear search for a child by id. On a miss it records a non-fatal failure and returns a static
// default-built template, so the caller's remaining checks run against its fields instead of a
// dangling reference.
const ControlTemplate& child(const DialogTemplate& dialog, std::uint16_t id) {
    for (const ControlTemplate& c : dialog.children)
        if (c.id == id)
            return c;
    ADD_FAILURE() << "no child " << id << " in template " << dialog.id;
    static const ControlTemplate none{};
    return none;
}

// Child ids in the order the template stores them.
std::vector<unsigned> childIds(const DialogTemplate& dialog) {
    std::vector<unsigned> ids;
    for (const ControlTemplate& c : dialog.children)
        ids.push_back(c.id);
    return ids;
}

// ---- the frames ----

struct FrameRow : rows::Named {
    // Expected id, title, frame flags, position and size of one dialog frame.
    unsigned long id;
    const char* title;
    std::uint32_t frameFlags;
    short x, y, cx, cy;
};

class Frames : public testing::TestWithParam<FrameRow> {};

// Every frame must have code page 437 and the same style word; title, frame flags and geometry
// differ from row to row.
TEST_P(Frames, AsTheTemplateGivesThem) {
    const FrameRow& row = GetParam();
    const DialogTemplate* dialog = platform::findDialogTemplate(row.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, row.id);
    EXPECT_EQ(dialog->codePage, 437);
    EXPECT_EQ(dialog->title, row.title);
    EXPECT_EQ(dialog->style, 0x94000080u);
    EXPECT_EQ(dialog->frameFlags, row.frameFlags);
    EXPECT_EQ(dialog->x, row.x);
    EXPECT_EQ(dialog->y, row.y);
    EXPECT_EQ(dialog->cx, row.cx);
    EXPECT_EQ(dialog->cy, row.cy);
}

INSTANTIATE_TEST_SUITE_P(
    AllFour, Frames,
    testing::Values(FrameRow{"meter", 100, "Zelvano for OS/2", 0x13, -10, -4, 283, 95},
                    FrameRow{"setup", 200, "Setup", 0x03, 12, 51, 176, 77},
                    FrameRow{"logView", 300, "View Logfile", 0x03, 8, 17, 255, 115},
                    FrameRow{"about", 400, "Copyright", 0x03, 20, 33, 170, 96}),
    rows::byName);

// Template order is also the tab and z-order.
TEST(Templates, ChildIdsInTemplateOrder) {
    // Not ascending: 120 follows 103 and 104 comes after 121, so the check keeps the stored order
    // and does not sort it.
    const std::vector<unsigned> meter{101, 102, 103, 120, 105, 106, 107, 108, 109,
                                      110, 111, 112, 113, 114, 115, 116, 117, 118,
                                      121, 104, 123, 124, 125, 126, 127};
    EXPECT_EQ(childIds(*platform::findDialogTemplate(MainDialogId)), meter);
    const std::vector<unsigned> setup{206, 204, 205, 213, 207, 208, 211, 212, 201};
    EXPECT_EQ(childIds(*platform::findDialogTemplate(SetupDialogId)), setup);
    // Child id 211 appears in the setup, log view and about dialogs, so child ids need only be
    // unique within one dialog.
    const std::vector<unsigned> logView{301, 211};
    EXPECT_EQ(childIds(*platform::findDialogTemplate(LogViewDialogId)), logView);
    const std::vector<unsigned> about{401, 402, 403, 404, 405, 211, 407};
    EXPECT_EQ(childIds(*platform::findDialogTemplate(AboutDialogId)), about);
}

TEST(Templates, ChildCounts) {
    // These counts match the lengths of the order lists above.
    EXPECT_EQ(platform::findDialogTemplate(MainDialogId)->children.size(), 25u);
    EXPECT_EQ(platform::findDialogTemplate(SetupDialogId)->children.size(), 9u);
    EXPECT_EQ(platform::findDialogTemplate(LogViewDialogId)->children.size(), 2u);
    EXPECT_EQ(platform::findDialogTemplate(AboutDialogId)->children.size(), 7u);
}

TEST(Templates, UnknownIdsHaveNone) {
    // Child ids such as 101, 211 and 407 are not dialog ids, and neither are 0 and 500.
    for (unsigned long id : {0ul, 101ul, 211ul, 407ul, 500ul})
        EXPECT_EQ(platform::findDialogTemplate(id), nullptr) << id;
}

// ---- the children: kind, style, text and geometry of the items that matter most ----

struct ChildRow : rows::Named {
    // Expected owning dialog, child id, kind, style word, text and geometry of one child.
    unsigned long dialog;
    std::uint16_t id;
    ControlClass kind;
    std::uint32_t style;
    std::string text;
    short x, y, cx, cy;
};

class Children : public testing::TestWithParam<ChildRow> {};

TEST_P(Children, AsTheTemplateGivesThem) {
    const ChildRow& row = GetParam();
    const DialogTemplate* dialog = platform::findDialogTemplate(row.dialog);
    ASSERT_NE(dialog, nullptr);
    // After a miss, child() has already reported the failure, and the field checks then run
    // against the empty default.
    const ControlTemplate& c = child(*dialog, row.id);
    EXPECT_EQ(c.kind, row.kind);
    EXPECT_EQ(c.style, row.style);
    EXPECT_EQ(c.text, row.text);
    EXPECT_EQ(c.x, row.x);
    EXPECT_EQ(c.y, row.y);
    EXPECT_EQ(c.cx, row.cx);
    EXPECT_EQ(c.cy, row.cy);
}

using C = ControlClass;
// One row for each child of the four dialogs, 25, 9, 2 and 7 as ChildCounts expects. Texts are
// compared byte for byte, including each ~, and the icon row's text is built with an explicit
// length of 3 bytes.
INSTANTIATE_TEST_SUITE_P(
    EveryItem, Children,
    testing::Values(
        ChildRow{"start", 100, 101, C::Button, 0x80020000, "Sta~rt", 11, 6, 40, 14},
        ChildRow{"stop", 100, 102, C::Button, 0x80020000, "S~top", 55, 6, 40, 14},
        ChildRow{"view", 100, 103, C::Button, 0x80020000, "~View", 99, 6, 40, 14},
        ChildRow{"setup", 100, 120, C::Button, 0x80020000, "~Setup", 144, 6, 40, 14},
        ChildRow{"about", 100, 121, C::Button, 0x80020000, "~About", 188, 6, 40, 14},
        ChildRow{"exit", 100, 104, C::Button, 0x80020000, "E~xit", 233, 6, 40, 14},
        ChildRow{"city", 100, 105, C::Button, 0x80020004, "City", 196, 75, 73, 10},
        ChildRow{"region50", 100, 106, C::Button, 0x80020004, "Region 50km", 196, 61, 73, 10},
        ChildRow{"region200", 100, 107, C::Button, 0x80020004, "Region 200km", 196, 47, 73, 10},
        ChildRow{"fernzone", 100, 108, C::Button, 0x80020004, "Fernzone", 196, 33, 73, 10},
        ChildRow{"zoneGroup", 100, 109, C::Static, 0x80010002, "", 190, 30, 90, 61},
        ChildRow{"valueGroup", 100, 118, C::Static, 0x80010002, "", 3, 30, 184, 61},
        ChildRow{"durationLabel", 100, 110, C::Static, 0x80010001, "Dauer", 13, 72, 48, 8},
        ChildRow{"unitLeftLabel", 100, 111, C::Static, 0x80010001, "Rest. Einh.", 14, 53, 48, 8},
        ChildRow{"costLabel", 100, 112, C::Static, 0x80010001, "Kosten", 14, 45, 48, 8},
        ChildRow{"secondsPerUnitLabel", 100, 113, C::Static, 0x80010001, "S/Einheit", 14, 37, 48,
                 8},
        ChildRow{"durationField", 100, 114, C::Static, 0x80010001, "", 68, 72, 51, 8},
        ChildRow{"unitLeftField", 100, 115, C::Static, 0x80010001, "", 68, 53, 51, 8},
        ChildRow{"costField", 100, 116, C::Static, 0x80010001, "", 68, 45, 51, 8},
        ChildRow{"secondsPerUnitField", 100, 117, C::Static, 0x80010001, "", 68, 37, 43, 8},
        ChildRow{"dmPerMinuteField", 100, 126, C::Static, 0x80010001, "", 153, 37, 28, 8},
        ChildRow{"hmsUnit", 100, 123, C::Static, 0x80010001, "(hh:mm:ss)", 120, 72, 55, 8},
        ChildRow{"msUnit", 100, 124, C::Static, 0x80010001, "(mm:ss)", 120, 53, 55, 8},
        ChildRow{"perMinuteUnit", 100, 125, C::Static, 0x80010001, "DM/m", 120, 37, 32, 8},
        ChildRow{"totalUnit", 100, 127, C::Static, 0x80010001, "DM/Gesamt", 120, 45, 61, 8},
        ChildRow{"acousticAlarm", 200, 206, C::Button, 0x80020002, "Alarm Akkustisch", 9, 56, 96,
                 10},
        ChildRow{"timeLimitSpin", 200, 204, C::SpinButton, 0x80030011, "", 110, 53, 32, 12},
        ChildRow{"messageAlarm", 200, 205, C::Button, 0x80020002, "Alarm Meldung", 9, 46, 96, 10},
        ChildRow{"tonePerUnit", 200, 213, C::Button, 0x80020002, "Ton je Einheit", 9, 36, 96, 10},
        ChildRow{"logFile", 200, 201, C::Button, 0x80020002, "Logfile", 111, 36, 56, 10},
        ChildRow{"minLabel", 200, 207, C::Static, 0x80010001, "Min", 148, 55, 20, 8},
        ChildRow{"setupGroup", 200, 208, C::Static, 0x80010002, "", 3, 33, 170, 42},
        ChildRow{"setupOk", 200, 211, C::Button, 0x80020000, "~Ok", 9, 7, 40, 14},
        ChildRow{"cancel", 200, 212, C::Button, 0x80020000, "Cancel", 52, 7, 40, 14},
        ChildRow{"logList", 300, 301, C::ListBox, 0x80020008, "", 6, 38, 243, 75},
        ChildRow{"logViewOk", 300, 211, C::Button, 0x80020000, "~Ok", 11, 11, 40, 14},
        ChildRow{"versionText", 400, 401, C::Static, 0x80010401, "", 59, 80, 95, 8},
        ChildRow{"notice1", 400, 402, C::Static, 0x80010001, "Call charge meter", 59, 64, 95, 8},
        ChildRow{"notice2", 400, 403, C::Static, 0x80010001, "German tariff of 1996", 59, 51, 95,
                 8},
        ChildRow{"notice3", 400, 404, C::Static, 0x80010001, "Licence: MIT", 59, 43, 95, 8},
        ChildRow{"notice4", 400, 405, C::Static, 0x80010001, "(C) Zelvano developers", 59, 35, 95,
                 8},
        ChildRow{"aboutOk", 400, 211, C::Button, 0x80020000, "~Ok", 19, 13, 40, 14},
        ChildRow{"aboutIcon", 400, 407, C::Static, 0x80010003, std::string("\xFF\x97\x01", 3), 19,
                 61, 20, 16}),
    rows::byName);

TEST(Templates, TimeLimitSpinIsNumericOnly) {
    // Only the NumericOnly bits of the spin button's style are checked here.
    const ControlTemplate& spin = child(*platform::findDialogTemplate(SetupDialogId), 204);
    EXPECT_EQ(spin.style & SpinButtonStyle::NumericOnly, SpinButtonStyle::NumericOnly);
}

TEST(Templates, NoPushButtonIsTheDefaultAndNoRadioButtonStartsAGroup) {
    for (unsigned long id : {100ul, 200ul, 300ul, 400ul})
        for (const ControlTemplate& c : platform::findDialogTemplate(id)->children)
            if (c.kind == ControlClass::Button) {
                // For every button in the four dialogs, the low 16 bits of the style may hold
                // nothing outside ButtonStyle::KindMask, and the WindowStyle::Group bit must be
                // clear.
                EXPECT_EQ(c.style & 0xFFFF, c.style & ButtonStyle::KindMask) << c.id;
                EXPECT_EQ(c.style & WindowStyle::Group, 0u) << c.id;
            }
}

// ---- the icons ----

struct Xpm {
    // Header numbers and parsed parts of one XPM image; noneKey stays empty when no colour line is
    // exactly the key followed by " c None".
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    std::vector<std::string> colourLines, rows;
    std::set<std::string> keys;
    std::string noneKey;
};

// Entry 0 holds the header of width, height, colour count and characters per pixel. The next
// colours entries are colour lines, each starting with a key of charsPerPixel characters, and the
// height pixel rows follow. For the header "32 32 17 1", the colour lines are entries 1 to 17 and
// the rows are 18 to 49. If sscanf reads nothing, the counts stay 0 and no lines are read.
Xpm parse(const char* const* xpm) {
    Xpm x;
    std::sscanf(xpm[0], "%d %d %d %d", &x.width, &x.height, &x.colours, &x.charsPerPixel);
    for (int i = 1; i <= x.colours; ++i) {
        std::string line = xpm[i];
        x.colourLines.push_back(line);
        x.keys.insert(line.substr(0, x.charsPerPixel));
        // An exact match, so a None line with anything more after it does not mark the transparent
        // key.
        if (line.substr(x.charsPerPixel) == " c None")
            x.noneKey = line.substr(0, x.charsPerPixel);
    }
    for (int i = 0; i < x.height; ++i)
        x.rows.push_back(xpm[1 + x.colours + i]);
    return x;
}

TEST(Icons, ProgramIconIs32By32InSixteenColoursAndAMask) {
    const char* const* icon = platform::findIcon(MainIconId);
    ASSERT_NE(icon, nullptr);
    Xpm x = parse(icon);
    EXPECT_EQ(x.width, 32);
    EXPECT_EQ(x.height, 32);
    ASSERT_FALSE(x.noneKey.empty()) << "no transparent colour";
    // Up to sixteen colours plus the one transparent entry.
    EXPECT_LE(x.colours, 16 + 1);
    // keys is a set, so a key declared twice leaves it smaller than the colour count.
    EXPECT_EQ(static_cast<int>(x.keys.size()), x.colours) << "a colour key twice";
    bool transparent = false, opaque = false;
    for (const std::string& row : x.rows) {
        // Each row must hold 32 pixels of charsPerPixel characters each.
        ASSERT_EQ(row.size(), 32u * x.charsPerPixel);
        for (std::size_t i = 0; i < row.size(); i += x.charsPerPixel) {
            std::string key = row.substr(i, x.charsPerPixel);
            EXPECT_EQ(x.keys.count(key), 1u) << "undeclared colour '" << key << "'";
            (key == x.noneKey ? transparent : opaque) = true;
        }
    }
    // The icon must mix transparent and opaque pixels, so an all-transparent or all-opaque image
    // fails.
    EXPECT_TRUE(transparent);
    EXPECT_TRUE(opaque);
}

TEST(Icons, AboutIconIsTheProgramIcon) {
    const char* const* about = platform::findIcon(AboutIconId);
    ASSERT_NE(about, nullptr);
    Xpm program = parse(platform::findIcon(MainIconId));
    Xpm shown = parse(about);
    // Matching rows also gives a matching height, since parse reads height rows.
    EXPECT_EQ(shown.width, program.width);
    EXPECT_EQ(shown.colourLines, program.colourLines);
    EXPECT_EQ(shown.rows, program.rows);
}

TEST(Icons, UnknownIdsHaveNone) {
    // Dialog ids 200 and 400 and control id 101 are not icon ids.
    for (unsigned long id : {0ul, 101ul, 200ul, 400ul})
        EXPECT_EQ(platform::findIcon(id), nullptr) << id;
}

} // namespace
