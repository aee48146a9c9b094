// The numeric spin button and the list box, typed into and clicked as the user would, on a
// sample template's dialog.
#include "Controls.h"
#include "DialogTemplate.h"
#include "IFrameWindow.h"
#include "NamedRow.h"
#include "SampleTemplates.h"
#include "Testing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace platform::testing;

namespace {

// A numeric spin button as the program prepares Setup's: range 1..999, three characters.
class SpinButton : public ::testing::Test {
protected:
    // Range and limit are set before any test types, so every row meets the limit of three
    // characters and the range 1..999.
    SpinButton()
        : owner(sample::MainId), dialog(sample::DialogId, IWindow::desktopWindow(), &owner),
          spin(sample::Spin, &dialog) {
        spin.setRange(IRange(1, 999));
        spin.setLimit(3);
    }
    // Reads the field's text as shown, so tests can tell it apart from what value() returns.
    std::string shown() { return view(dialog, sample::Spin).text; }

    // Declared first, so the templates are registered before owner and dialog are built from them,
    // and withdrawn only after both are gone.
    const sample::Templates samples;
    IFrameWindow owner;
    IFrameWindow dialog;
    INumericSpinButton spin;
};

// A frame whose only control is a spin button without the numeric-only style.
constexpr std::uint32_t TextSpin =
    WindowStyle::Visible | WindowStyle::TabStop | SpinButtonStyle::Master;
constexpr ControlTemplate textSpinChildren[] = {
    {ControlClass::SpinButton, 1, TextSpin, "", 4, 4, 40, 12},
};
constexpr std::uint32_t FixedFrame = WindowStyle::Visible | FrameStyle::DlgBorder;
// Registered and withdrawn by hand in the one test that uses it.
constexpr DialogTemplate textSpinFrame = {
    9001, 437, "Text spin", FixedFrame, FrameCreation::TitleBar, 0, 0, 60, 30, textSpinChildren};

} // namespace

TEST_F(SpinButton, ProgramValueIsWrittenWithoutClampOrCut) {
    // 1500 is above the range and one character over the limit, yet it is written as given.
    spin.setValue(1500);
    EXPECT_EQ(shown(), "1500");
    EXPECT_EQ(spin.value(), 1500);
    spin.setValue(-7);
    EXPECT_EQ(shown(), "-7");
    EXPECT_EQ(spin.value(), -7);
}

TEST_F(SpinButton, ZeroOnAnEmptyFieldLeavesItEmptyBecauseItAlreadyReadsZero) {
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(spin.value(), 0);
    // An empty field already reads 0, so nothing is written. After setValue(5) the field reads 5,
    // so 0 is then written out.
    spin.setValue(0);
    EXPECT_EQ(shown(), "");
    spin.setValue(5);
    spin.setValue(0);
    EXPECT_EQ(shown(), "0");
}

TEST_F(SpinButton, FieldThatAlreadyReadsTheNumberIsNotRewritten) {
    // "007" already reads 7, so the leading zeros stay.
    typeText(dialog, sample::Spin, "007");
    spin.setValue(7);
    EXPECT_EQ(shown(), "007");
}

struct TypingRow : rows::Named {
    const char* typed;
    const char* shown;
    long value;
};

class SpinTyping : public SpinButton, public ::testing::WithParamInterface<TypingRow> {};

TEST_P(SpinTyping, TakesDigitsUpToTheLimit) {
    spin.setValue(30);
    typeText(dialog, sample::Spin, GetParam().typed);
    EXPECT_EQ(shown(), GetParam().shown);
    EXPECT_EQ(spin.value(), GetParam().value);
}

// Typing keeps digits and drops other characters ("4a-+2" gives 42), stops at three characters
// ("12345" gives 123), and leaves a value below the range, such as 0, as typed. The "Nothing" row
// shows that the typed text replaces the 30.
INSTANTIATE_TEST_SUITE_P(
    Typed, SpinTyping,
    ::testing::Values(TypingRow{"Digits", "12", "12", 12}, TypingRow{"Nothing", "", "", 0},
                      TypingRow{"BeyondTheLimit", "12345", "123", 123},
                      TypingRow{"LettersAndSigns", "4a-+2", "42", 42},
                      TypingRow{"AboveTheRangeIsNotClamped", "999", "999", 999},
                      TypingRow{"ZeroBelowTheRange", "0", "0", 0}),
    rows::byName);

TEST_F(SpinButton, DigitAddedToAnOverlongProgramValueIsRefused) {
    spin.setValue(1500);
    // A field already over the limit refuses more digits but still lets one be removed, leaving
    // 150.
    click(dialog, sample::Spin);
    pressKey(dialog, "End");
    pressKey(dialog, "7");
    EXPECT_EQ(shown(), "1500");
    pressKey(dialog, "Backspace");
    EXPECT_EQ(shown(), "150");
}

struct PasteRow : rows::Named {
    const char* clipboard;
    const char* shown;
};

class SpinPaste : public SpinButton, public ::testing::WithParamInterface<PasteRow> {};

// Pasted over the whole text, by key or from the field's menu, text is held to the rule of
// typing: it comes in whole or not at all.
TEST_P(SpinPaste, ByKeyTakesWhatTypingWould) {
    spin.setValue(30);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().clipboard));
    click(dialog, sample::Spin);
    pressKey(dialog, "Ctrl+A");
    pressKey(dialog, "Ctrl+V");
    EXPECT_EQ(shown(), GetParam().shown);
}

TEST_P(SpinPaste, FromTheMenuTakesWhatTypingWould) {
    spin.setValue(30);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().clipboard));
    click(dialog, sample::Spin);
    pressKey(dialog, "Ctrl+A");
    // The menu runs a loop of its own; its Paste item is chosen by its mnemonic once it shows.
    bool menuShown = false;
    // Scheduled before the right click, so it runs inside the menu's loop. It looks for the popup
    // every 10 ms, at most 100 more times, and presses P once the popup shows.
    std::function<void(int)> choosePaste = [&](int triesLeft) {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = true;
            QTest::keyClick(menu, Qt::Key_P);
        } else if (triesLeft > 0) {
            // triesLeft is copied because this lambda runs after the current call has returned.
            QTimer::singleShot(10, [&, triesLeft] { choosePaste(triesLeft - 1); });
        }
    };
    QTimer::singleShot(0, [&] { choosePaste(100); });
    const ControlView field = view(dialog, sample::Spin);
    QWidget* frame = dialog.widget();
    // A point a third of the way across and halfway down the field, in the dialog widget's
    // coordinates. It is mapped to the top-level window because that window's handle receives the
    // click.
    const QPoint inField(field.x + field.width / 3, field.y + field.height / 2);
    QTest::mouseClick(frame->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      frame->mapTo(frame->window(), inField));
    // Without the menu no paste took place, so comparing the text would prove nothing.
    ASSERT_TRUE(menuShown);
    EXPECT_EQ(shown(), GetParam().shown);
}

// Unlike typing, a paste that holds anything but digits, or more than three of them, is refused
// whole. So "1234", "-5" and " 7" all leave the 30 in place.
INSTANTIATE_TEST_SUITE_P(Pasted, SpinPaste,
                         ::testing::Values(PasteRow{"Digits", "12", "12"},
                                           PasteRow{"UpToTheLimit", "999", "999"},
                                           PasteRow{"BeyondTheLimit", "1234", "30"},
                                           PasteRow{"HugeNumberWithText", "5000000000x", "30"},
                                           PasteRow{"Sign", "-5", "30"},
                                           PasteRow{"Blank", " 7", "30"}),
                         rows::byName);

struct StepRow : rows::Named {
    long start;
    const char* key;
    const char* shown;
};

class SpinArrows : public SpinButton, public ::testing::WithParamInterface<StepRow> {};

TEST_P(SpinArrows, StepWithinTheRange) {
    spin.setValue(GetParam().start);
    click(dialog, sample::Spin);
    pressKey(dialog, GetParam().key);
    EXPECT_EQ(shown(), GetParam().shown);
}

// The arrows clamp to 1..999 even from outside the range: from 1500 both Up and Down give 999, and
// from 0 Up gives 1. At either end the value stays put.
INSTANTIATE_TEST_SUITE_P(Steps, SpinArrows,
                         ::testing::Values(StepRow{"Up", 15, "Up", "16"},
                                           StepRow{"Down", 15, "Down", "14"},
                                           StepRow{"UpAtTheTop", 999, "Up", "999"},
                                           StepRow{"DownAtTheBottom", 1, "Down", "1"},
                                           StepRow{"UpFromAboveTheRange", 1500, "Up", "999"},
                                           StepRow{"DownFromAboveTheRange", 1500, "Down", "999"},
                                           StepRow{"UpFromZero", 0, "Up", "1"}),
                         rows::byName);

TEST_F(SpinButton, TabStopCanBeTakenAwayAndGiven) {
    EXPECT_TRUE(spin.isTabStop());
    spin.enableTabStop(false);
    // Focus starts on the first check box, AlarmBox; in template order its next tab stop is the
    // spin button. With that tab stop taken away, Tab reaches ToneBox, and once it is given back,
    // Backtab from ToneBox returns to the spin button.
    dialog.setFocus();
    pressKey(dialog, "Tab");
    EXPECT_EQ(focusedControlId(dialog), sample::ToneBox)
        << "from the first check box past the spin button";
    spin.enableTabStop(true);
    pressKey(dialog, "Backtab");
    EXPECT_EQ(focusedControlId(dialog), sample::Spin);
}

TEST(SpinButtonWrapper, RefusesAControlWithoutTheNumericOnlyStyle) {
    // The text-spin template is withdrawn before the sample templates are registered. A push
    // button from the main window is refused in the same way.
    provideDialogTemplate(textSpinFrame.id, &textSpinFrame);
    IFrameWindow frame(textSpinFrame.id);
    EXPECT_THROW(INumericSpinButton(1, &frame), std::invalid_argument);
    provideDialogTemplate(textSpinFrame.id, nullptr);
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    EXPECT_THROW(INumericSpinButton(sample::FirstButton, &mainWindow), std::invalid_argument);
}

// --- list box

class ListBox : public ::testing::Test {
protected:
    ListBox()
        : owner(sample::MainId), dialog(sample::DialogId, IWindow::desktopWindow(), &owner),
          list(sample::List, &dialog) {}
    // The cast relies on IListBox's widget being a QListView.
    QListView* qlist() { return static_cast<QListView*>(list.widget()); }

    const sample::Templates samples;
    IFrameWindow owner;
    IFrameWindow dialog;
    IListBox list;
};

TEST_F(ListBox, AddsAtTheEndInOrder) {
    // add returns the index the line got. An index other than end inserts before the line at that
    // index, which moves that line down by one. Blanks are kept as given.
    EXPECT_EQ(list.add(IListBox::end, "first"), 0u);
    EXPECT_EQ(list.add(IListBox::end, "  second, with blanks  "), 1u);
    EXPECT_EQ(list.add(IListBox::end, "third"), 2u);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.itemText(1), "  second, with blanks  ");
    EXPECT_EQ(view(dialog, sample::List).items,
              (std::vector<std::string>{"first", "  second, with blanks  ", "third"}));
    EXPECT_EQ(list.add(1, "between"), 1u);
    EXPECT_EQ(view(dialog, sample::List).items,
              (std::vector<std::string>{"first", "between", "  second, with blanks  ", "third"}));
    // The Qt model is checked only after processEvents, whereas view is read straight after each
    // add.
    processEvents();
    EXPECT_EQ(qlist()->model()->rowCount(), 4);
    EXPECT_EQ(qlist()->model()->index(3, 0).data().toString(), QStringLiteral("third"));
}

TEST_F(ListBox, TakesAnEmptyLineFirst) {
    // An empty line is kept as an item even when it comes first.
    EXPECT_EQ(list.add(IListBox::end, ""), 0u);
    EXPECT_EQ(list.add(IListBox::end, "next"), 1u);
    EXPECT_EQ(view(dialog, sample::List).items, (std::vector<std::string>{"", "next"}));
}

// The widest line is added at the end, or in front of a line already shown.
class ListBoxScroll : public ListBox, public ::testing::WithParamInterface<unsigned long> {};

TEST_P(ListBoxScroll, ReachesTheEndOfTheWidestLine) {
    list.add(IListBox::end, "short");
    processEvents();
    EXPECT_EQ(qlist()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(qlist()->horizontalScrollBar()->isVisibleTo(qlist()));
    list.add(GetParam(), std::string(300, 'W').c_str());
    processEvents();
    const int width = qlist()->fontMetrics().horizontalAdvance(QString(300, u'W'));
    // The scroll range plus the visible width must cover the pixel width of the 300 W's, so the
    // last W can be scrolled into view wherever the line was put.
    EXPECT_GE(qlist()->horizontalScrollBar()->maximum() + qlist()->viewport()->width(), width);
}

INSTANTIATE_TEST_SUITE_P(WidestLine, ListBoxScroll, ::testing::Values(IListBox::end, 0ul),
                         [](const auto& row) {
                             // Names the two cases after where the wide line goes.
                             return std::string(row.param == IListBox::end ? "AtTheEnd"
                                                                           : "InFront");
                         });

TEST_F(ListBox, AMillionLinesAreAllThereAndTheLastCanBeScrolledTo) {
    const std::string prefix = "2.5.1996 09:05:03 Begin des Verbindung in Zone : City ";
    // Each of the million lines carries its own number, so the last row can be identified by its
    // text.
    for (int i = 0; i < 1000000; ++i)
        list.add(IListBox::end, (prefix + std::to_string(i)).c_str());
    processEvents();
    EXPECT_EQ(list.count(), 1000000u);
    EXPECT_EQ(qlist()->model()->rowCount(), 1000000);
    dialog.setFocus();
    click(dialog, sample::List);
    // Ctrl+End makes the last row current. Its rectangle lying inside the viewport shows that the
    // list scrolled to it, and its text shows it is the line added last.
    pressKey(dialog, "Ctrl+End");
    processEvents();
    const QModelIndex last = qlist()->currentIndex();
    EXPECT_EQ(last.row(), 999999);
    const QRect shownAt = qlist()->visualRect(last);
    EXPECT_GE(shownAt.top(), 0);
    EXPECT_LE(shownAt.bottom(), qlist()->viewport()->height());
    EXPECT_EQ(last.data().toString().toStdString(), prefix + "999999");
}
