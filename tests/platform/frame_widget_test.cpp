// Frames built from dialog templates, on real widgets (offscreen). The templates are the tests'
// own (SampleTemplates.h), so what a test reads off a frame is written beside it.
#include "Controls.h"
#include "IFrameWindow.h"
#include "NamedRow.h"
#include "SampleTemplates.h"
#include "Testing.h"
#include "zelvano.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

struct Child {
    unsigned long id;
    const char* kind;
    const char* text;
};

// The sample templates in template order, with the texts as they show (mnemonic markers
// removed).
const std::vector<Child> mainShown = {
    {sample::FirstButton, "button", "First"},  {sample::SecondButton, "button", "Second"},
    {sample::OneRadio, "radio", "One"},        {sample::TwoRadio, "radio", "Two"},
    {sample::ThreeRadio, "radio", "Three"},    {sample::RadioGroup, "group", ""},
    {sample::TopLabel, "static", "Top"},       {sample::TopValue, "static", ""},
    {sample::BottomLabel, "static", "Bottom"}, {sample::BottomValue, "static", ""},
    {sample::ValueGroup, "group", ""},         {sample::LastButton, "button", "Last"},
};
const std::vector<Child> dialogShown = {
    {sample::Notice, "static", "Notice"}, {sample::AlarmBox, "check", "Alarm"},
    {sample::Spin, "spin", ""},           {sample::ToneBox, "check", "Tone"},
    {sample::BoxGroup, "group", ""},      {sample::Icon, "icon", ""},
    {sample::Ok, "button", "Ok"},         {sample::Cancel, "button", "Cancel"},
    {sample::List, "list", ""},
};

// True when inner's rectangle lies wholly within outer's, touching edges allowed: an outer box at
// x 10 with width 50 ends at 60, so an inner box at x 20 with width 40 (also ending at 60) still
// counts as inside.
bool inside(const ControlView& inner, const ControlView& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Grabs the widget's painted pixels so that two widgets, or one widget before and after a change,
// can be compared pixel for pixel with QImage equality.
QImage rendered(QWidget* widget) {
    return widget->grab().toImage();
}

} // namespace

// One parameter row: the template to build and the list its children must match. The pointer
// refers to a namespace-scope vector, which outlives every test that reads it.
struct ChildrenRow : rows::Named {
    unsigned long templateId;
    const std::vector<Child>* shown;
};

class FrameChildren : public ::testing::TestWithParam<ChildrenRow> {};

// Builds the frame from the row's template, then checks the children in order: their ids must come
// in template order, and each child must report its expected kind and text and be visible and
// enabled.
TEST_P(FrameChildren, TemplateMakesEveryChildWithItsIdKindAndText) {
    const sample::Templates samples;
    IFrameWindow frame(GetParam().templateId);
    const std::vector<Child>& shown = *GetParam().shown;
    const std::vector<unsigned long> ids = childIds(frame);
    // Asserting the counts first stops the test before the loop when they differ, so ids[i] is
    // never read past its end.
    ASSERT_EQ(ids.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].id);
        EXPECT_EQ(ids[i], shown[i].id) << "tab order is template order";
        const ControlView child = view(frame, shown[i].id);
        EXPECT_EQ(child.kind, shown[i].kind);
        EXPECT_EQ(child.text, shown[i].text);
        EXPECT_TRUE(child.visible);
        EXPECT_TRUE(child.enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameFromTemplate, FrameChildren,
                         ::testing::Values(ChildrenRow{"MainWindow", sample::MainId, &mainShown},
                                           ChildrenRow{"Dialog", sample::DialogId, &dialogShown}),
                         rows::byName);

// The expected pixel size converts template units, a quarter of the font's average character width
// across and an eighth of its line height down. For example, a cx of 200 with a 7-pixel average
// width gives 200 * 7 / 4 = 350 pixels.
TEST(FrameFromTemplate, FrameTakesTitleInnerSizeAndFixedBorderFromTheTemplate) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    const FrameView frame = frameView(mainWindow);
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(frame.title, "Sample main");
    EXPECT_EQ(frame.width, qRound(sample::mainFrame.cx * metrics.averageCharWidth() / 4.0));
    EXPECT_EQ(frame.height, qRound(sample::mainFrame.cy * metrics.height() / 8.0));
    EXPECT_TRUE(frame.visible) << "the template's frame has the visible style";
    // The frame has a fixed size and a minimise button, and it is not in the window list until
    // addToWindowList is called.
    EXPECT_TRUE(frame.fixedSize);
    EXPECT_TRUE(frame.minimiseButton);
    EXPECT_FALSE(frame.inWindowList);
    mainWindow.addToWindowList();
    EXPECT_TRUE(frameView(mainWindow).inWindowList);

    // The dialog is built with the desktop as its parent and the main window as its owner. It
    // takes its own title from its template and, unlike the main window, has no minimise button.
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &mainWindow);
    EXPECT_EQ(frameView(dialog).title, "Sample dialog");
    EXPECT_FALSE(frameView(dialog).minimiseButton);
}

TEST(FrameFromTemplate, PixelGeometryKeepsTheTemplateLayout) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    const FrameView frame = frameView(mainWindow);

    // The push buttons: one row along the bottom, left to right in the order of their x.
    const std::vector<unsigned long> row = {sample::FirstButton, sample::SecondButton,
                                            sample::LastButton};
    // Every button must share FirstButton's y and end in the lowest quarter of the frame without
    // passing its bottom. Each button after the first must start right of the previous one's right
    // edge, so the buttons neither overlap nor change order.
    for (std::size_t i = 0; i < row.size(); ++i) {
        const ControlView button = view(mainWindow, row[i]);
        EXPECT_EQ(button.y, view(mainWindow, sample::FirstButton).y);
        // Integer arithmetic is used here: a frame 300 pixels high gives 225, so a button's bottom
        // must lie below pixel 225.
        EXPECT_GT(button.y + button.height, frame.height * 3 / 4);
        EXPECT_LE(button.y + button.height, frame.height);
        if (i > 0) {
            const ControlView left = view(mainWindow, row[i - 1]);
            EXPECT_GT(button.x, left.x + left.width);
        }
    }
    const ControlView last = view(mainWindow, sample::LastButton);
    EXPECT_LE(last.x + last.width, frame.width);

    // The radio buttons inside their group box, the first at the top, the last at the bottom.
    const ControlView group = view(mainWindow, sample::RadioGroup);
    const std::vector<unsigned long> radios = {sample::OneRadio, sample::TwoRadio,
                                               sample::ThreeRadio};
    // Each radio button must lie within the group box, and each one after the first must have a
    // strictly greater pixel y than the one before it, which keeps the template's top-to-bottom
    // order.
    for (std::size_t i = 0; i < radios.size(); ++i) {
        SCOPED_TRACE(radios[i]);
        EXPECT_TRUE(inside(view(mainWindow, radios[i]), group));
        if (i > 0) {
            EXPECT_GT(view(mainWindow, radios[i]).y, view(mainWindow, radios[i - 1]).y);
        }
    }

    // The other group box holds the labels and value fields; each value sits right of its
    // label, on the label's line.
    const ControlView values = view(mainWindow, sample::ValueGroup);
    for (unsigned long id :
         {sample::TopLabel, sample::TopValue, sample::BottomLabel, sample::BottomValue})
        EXPECT_TRUE(inside(view(mainWindow, id), values)) << id;
    // For each label and value pair, the value field must share the label's pixel y and start
    // further right.
    for (auto [label, value] : {std::pair{sample::TopLabel, sample::TopValue},
                                {sample::BottomLabel, sample::BottomValue}}) {
        EXPECT_EQ(view(mainWindow, label).y, view(mainWindow, value).y);
        EXPECT_GT(view(mainWindow, value).x, view(mainWindow, label).x);
    }
    // Pixel y grows downward, so the Top row, drawn above the Bottom row, must come out with the
    // smaller pixel y.
    EXPECT_LT(view(mainWindow, sample::TopLabel).y, view(mainWindow, sample::BottomLabel).y)
        << "the higher y is the upper row";
}

TEST(FrameFromTemplate, FrameIsPlacedFromTheDesktopsLowerLeftAndKeptOnTheScreen) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId); // at (-10, -4): partly off the screen unless moved
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = mainWindow.widget()->geometry();
    // The template's negative origin is not kept. Instead the frame is clamped so that its left
    // edge meets the screen's left edge and its bottom meets the screen's bottom.
    EXPECT_TRUE(screen.contains(placed)) << "kept wholly on the screen";
    EXPECT_EQ(placed.left(), screen.left());
    EXPECT_EQ(placed.bottom(), screen.bottom());

    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &mainWindow); // at (12, 51)
    const QRect shown = dialog.widget()->geometry();
    // The dialog's x of 12 template units is converted as the frame width is: with an 8-pixel
    // average character width it lands 12 * 8 / 4 = 24 pixels right of the screen's left edge.
    EXPECT_EQ(shown.left(),
              screen.left() +
                  qRound(12 * QFontMetrics(QApplication::font()).averageCharWidth() / 4.0));
    EXPECT_LT(shown.bottom(), screen.bottom()) << "51 units above the desktop's bottom";
}

TEST(FrameFromTemplate, WindowIconComesFromTheIconResource) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    // Before setIcon, the frame has either no icon of its own or the application's icon.
    EXPECT_TRUE(mainWindow.widget()->windowIcon().isNull() ||
                mainWindow.widget()->windowIcon().cacheKey() ==
                    QApplication::windowIcon().cacheKey());
    mainWindow.setIcon(MainIconId);
    const QPixmap icon = mainWindow.widget()->windowIcon().pixmap(32, 32);
    ASSERT_FALSE(icon.isNull());
    // QIcon::pixmap never returns more than the size asked for, but it may return less, so an
    // exact 32x32 size shows that the resource provides an image at least that large.
    EXPECT_EQ(icon.size(), QSize(32, 32));
}

TEST(FrameFromTemplate, MissingTemplateGivesPlainFrame) {
    // No sample templates exist here, so id 9999 has no template. The default constructor still
    // gives an empty, hidden frame that show() makes visible, while asking for a dialog resource
    // instead throws std::runtime_error.
    IFrameWindow plain(9999);
    EXPECT_TRUE(childIds(plain).empty());
    EXPECT_FALSE(frameView(plain).visible);
    plain.show();
    EXPECT_TRUE(frameView(plain).visible);
    EXPECT_THROW(IFrameWindow(9999, IFrameWindow::dialogResource), std::runtime_error);
}

TEST(FrameFromTemplate, DialogIsATransientWindowOfItsOwnerWithoutAQtParent) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &mainWindow);
    // The dialog is a top-level widget with no Qt parent. It is tied to its owner only through the
    // transient parent of its window handle, and owner() returns the owning wrapper.
    EXPECT_EQ(dialog.widget()->parentWidget(), nullptr);
    // Asserted so the following line never dereferences a null window handle.
    ASSERT_NE(dialog.widget()->windowHandle(), nullptr);
    EXPECT_EQ(dialog.widget()->windowHandle()->transientParent(),
              mainWindow.widget()->windowHandle());
    EXPECT_EQ(dialog.owner(), &mainWindow);
}

TEST(FrameFromTemplate, StaticIconItemShowsItsIconResource) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &mainWindow);
    const ControlView icon = view(dialog, sample::Icon);
    EXPECT_EQ(icon.kind, "icon");
    const QLabel* label = nullptr;
    // The icon's QLabel is found by matching the rectangle the view reports. If several labels
    // matched, the last one would be kept.
    for (const QLabel* candidate : dialog.widget()->findChildren<QLabel*>())
        if (candidate->geometry() == QRect(icon.x, icon.y, icon.width, icon.height))
            label = candidate;
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->pixmap().isNull());
    EXPECT_EQ(label->pixmap().size(), QSize(32, 32));
}

TEST(FrameFromTemplate, FocusGoesToTheFirstTabStopInTemplateOrder) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    mainWindow.setFocus();
    // Of the main window's children, FirstButton, the first in template order, takes the focus.
    EXPECT_EQ(focusedControlId(mainWindow), sample::FirstButton);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &mainWindow);
    dialog.setFocus();
    EXPECT_EQ(focusedControlId(dialog), sample::AlarmBox)
        << "statics take no focus; the first check box comes before the spin button";
}

TEST(FrameFromTemplate, TabVisitsOnlyTabStopsInTemplateOrder) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    mainWindow.setFocus();
    // The focused id is recorded, then six Tab presses follow, giving seven entries. The frame has
    // six tab stops (three buttons and three radios), so the sixth Tab wraps back to FirstButton,
    // while groups and statics are never visited.
    std::vector<unsigned long> visited = {focusedControlId(mainWindow)};
    for (int i = 0; i < 6; ++i) {
        pressKey(mainWindow, "Tab");
        visited.push_back(focusedControlId(mainWindow));
    }
    const std::vector<unsigned long> expected = {
        sample::FirstButton, sample::SecondButton, sample::OneRadio,   sample::TwoRadio,
        sample::ThreeRadio,  sample::LastButton,   sample::FirstButton};
    EXPECT_EQ(visited, expected);
}

TEST(FrameFromTemplate, RadioButtonsUnderAGroupBoxTakeTheirClicks) {
    // The group box comes after the radio buttons in the template, so it would lie on top of
    // them.
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    // Wraps the existing radio control, so isSelected reads the state that the click changed.
    IRadioButton two(sample::TwoRadio, &mainWindow);
    click(mainWindow, sample::TwoRadio);
    EXPECT_TRUE(two.isSelected());
    const ControlView button = view(mainWindow, sample::TwoRadio);
    // The widget found at the radio button's centre must be the radio itself and not the group
    // box. For example, a button at x 20 with width 60 is probed at x 50.
    EXPECT_EQ(
        mainWindow.widget()->childAt(button.x + button.width / 2, button.y + button.height / 2),
        two.widget());
}

TEST(FrameFromTemplate, MnemonicLetterIsUnderlinedWithoutAlt) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    QWidget* first = IPushButton(sample::FirstButton, &mainWindow).widget();
    // The same button without a mnemonic: the only difference can be the underline.
    QPushButton plain(QStringLiteral("First"));
    plain.setParent(mainWindow.widget());
    plain.setGeometry(first->geometry());
    plain.setAutoDefault(false);
    EXPECT_NE(rendered(first), rendered(&plain));
    // Once the marker is removed from the wrapped button's text, both renderings must match. This
    // proves that the earlier difference came from the underline alone.
    static_cast<QPushButton*>(first)->setText(QStringLiteral("First"));
    EXPECT_EQ(rendered(first), rendered(&plain)) << "the comparison itself must be fair";
}

TEST(FrameFromTemplate, StaticTextForegroundColourIsRed) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    IStaticText value(sample::TopValue, &mainWindow);
    // The colour is set before the text, and the view must still report pure red afterwards, so
    // the new text keeps the colour.
    value.setForegroundColor(IColor(IColor::red));
    value.setText("00:00:00");
    EXPECT_EQ(view(mainWindow, sample::TopValue).foreground, IColor(255, 0, 0));
    EXPECT_EQ(value.foregroundColor(), IColor(IColor::red));
    EXPECT_EQ(view(mainWindow, sample::TopValue).text, "00:00:00");
    // The neighbouring label is not red, so the colour stayed on this one control.
    EXPECT_NE(view(mainWindow, sample::TopLabel).foreground, IColor(IColor::red))
        << "the label beside it";
}

TEST(FrameFromTemplate, WrappersRefuseIdsTheFrameDoesNotHaveAndControlsOfAnotherKind) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    // An id the frame lacks throws IControlNotFound, while an existing control of the wrong kind
    // throws std::invalid_argument. The two failures stay distinguishable.
    EXPECT_THROW(IPushButton(999, &mainWindow), IControlNotFound);
    EXPECT_THROW(IPushButton(sample::OneRadio, &mainWindow), std::invalid_argument);
    EXPECT_THROW(IRadioButton(sample::FirstButton, &mainWindow), std::invalid_argument);
    EXPECT_THROW(IListBox(sample::TopValue, &mainWindow), std::invalid_argument);
}

TEST(FrameFromTemplate, PushButtonHighlightDrawsPressedWithoutBecomingDefault) {
    const sample::Templates samples;
    IFrameWindow mainWindow(sample::MainId);
    IFrameWindow dialog(sample::DialogId, IWindow::desktopWindow(), &mainWindow);
    IPushButton ok(sample::Ok, &dialog);
    dialog.setFocus();
    // By keys, so the focus frame shows: past the spin button and the second check box.
    for (int i = 0; i < 3; ++i)
        pressKey(dialog, "Tab");
    // Focus starts on AlarmBox, and three Tabs pass Spin and ToneBox to reach Ok. The assert stops
    // the test if the tab order differs.
    ASSERT_EQ(focusedControlId(dialog), sample::Ok);
    // The reference image is taken while Ok has the focus frame. This is why Backtab returns the
    // focus before the final comparison.
    const QImage before = rendered(ok.widget());
    ok.highlight();
    EXPECT_TRUE(ok.isHighlighted());
    EXPECT_TRUE(view(dialog, sample::Ok).highlighted);
    EXPECT_NE(rendered(ok.widget()), before);
    // The highlight changes how the button is drawn without making it the dialog's default button.
    EXPECT_FALSE(static_cast<QPushButton*>(ok.widget())->isDefault());
    pressKey(dialog, "Tab"); // focus moving on does not clear it
    EXPECT_TRUE(ok.isHighlighted());
    pressKey(dialog, "Backtab");
    ok.unhighlight();
    // Unhighlighting with the focus back on Ok must restore exactly the pixels from before the
    // highlight.
    EXPECT_EQ(rendered(ok.widget()), before);
}

TEST(FrameFromTemplate, ControlWrapperOutlivingItsFrameDoesNothing) {
    const sample::Templates samples;
    auto frame = std::make_unique<IFrameWindow>(sample::MainId);
    IStaticText field(sample::TopValue, frame.get());
    frame.reset();
    // Pending events run here, before the wrapper is used, so the check covers a frame whose
    // teardown has been fully processed.
    processEvents();
    field.setText("still safe");
    // Calls on a wrapper whose frame is gone are ignored: setText leaves nothing behind, text()
    // reads empty and isVisible() reads false.
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.isVisible());
}
