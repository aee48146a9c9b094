// Frames built from the program's dialog templates, on real widgets (offscreen).
#include "Controls.h"
#include "IFrameWindow.h"
#include "Testing.h"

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

// Template 100 in template order, with the texts as they show (mnemonic markers removed).
const std::vector<Child> meterChildren = {
    {101, "button", "Start"},
    {102, "button", "Stop"},
    {103, "button", "View"},
    {120, "button", "Setup"},
    {105, "radio", "City"},
    {106, "radio", "Region 50km"},
    {107, "radio", "Region 200km"},
    {108, "radio", "Fernzone"},
    {109, "group", ""},
    {110, "static", "Dauer"},
    {111, "static", "Rest. Einh."},
    {112, "static", "Kosten"},
    {113, "static", "S/Einheit"},
    {114, "static", ""},
    {115, "static", ""},
    {116, "static", ""},
    {117, "static", ""},
    {118, "group", ""},
    {121, "button", "About"},
    {104, "button", "Exit"},
    {123, "static", "(hh:mm:ss)"},
    {124, "static", "(mm:ss)"},
    {125, "static", "DM/m"},
    {126, "static", ""},
    {127, "static", "DM/Gesamt"},
};

bool inside(const ControlView& inner, const ControlView& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

QImage rendered(QWidget* widget) {
    return widget->grab().toImage();
}

} // namespace

TEST(FrameFromTemplate, MeterTemplateMakesEveryChildWithItsIdKindAndText) {
    IFrameWindow meter(100);
    const std::vector<unsigned long> ids = childIds(meter);
    ASSERT_EQ(ids.size(), meterChildren.size());
    for (std::size_t i = 0; i < meterChildren.size(); ++i) {
        SCOPED_TRACE(meterChildren[i].id);
        EXPECT_EQ(ids[i], meterChildren[i].id) << "tab order is template order";
        const ControlView child = view(meter, meterChildren[i].id);
        EXPECT_EQ(child.kind, meterChildren[i].kind);
        EXPECT_EQ(child.text, meterChildren[i].text);
        EXPECT_TRUE(child.visible);
        EXPECT_TRUE(child.enabled);
    }
}

TEST(FrameFromTemplate, FrameTakesTitleInnerSizeAndFixedBorderFromTheTemplate) {
    IFrameWindow meter(100);
    const FrameView frame = frameView(meter);
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(frame.title, "Zelvano for OS/2");
    EXPECT_EQ(frame.width, qRound(283 * metrics.averageCharWidth() / 4.0));
    EXPECT_EQ(frame.height, qRound(95 * metrics.height() / 8.0));
    EXPECT_TRUE(frame.visible) << "the template's frame has the visible style";
    EXPECT_TRUE(frame.fixedSize);
    EXPECT_TRUE(frame.minimiseButton);
    EXPECT_FALSE(frame.inWindowList);
    meter.addToWindowList();
    EXPECT_TRUE(frameView(meter).inWindowList);

    IFrameWindow about(400, IWindow::desktopWindow(), &meter);
    EXPECT_EQ(frameView(about).title, "Copyright");
    EXPECT_FALSE(frameView(about).minimiseButton);
}

TEST(FrameFromTemplate, PixelGeometryKeepsTheTemplateLayout) {
    IFrameWindow meter(100);
    const FrameView frame = frameView(meter);

    // The six push buttons: one row along the bottom, left to right in the order of their x.
    const std::vector<unsigned long> row = {101, 102, 103, 120, 121, 104};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const ControlView button = view(meter, row[i]);
        EXPECT_EQ(button.y, view(meter, 101).y);
        EXPECT_GT(button.y + button.height, frame.height * 3 / 4);
        EXPECT_LE(button.y + button.height, frame.height);
        if (i > 0) {
            const ControlView left = view(meter, row[i - 1]);
            EXPECT_GT(button.x, left.x + left.width);
        }
    }
    EXPECT_LE(view(meter, 104).x + view(meter, 104).width, frame.width);

    // The zone buttons inside group box 109, City at the top, Fernzone at the bottom.
    const ControlView group = view(meter, 109);
    const std::vector<unsigned long> zones = {105, 106, 107, 108};
    for (std::size_t i = 0; i < zones.size(); ++i) {
        SCOPED_TRACE(zones[i]);
        EXPECT_TRUE(inside(view(meter, zones[i]), group));
        if (i > 0) {
            EXPECT_GT(view(meter, zones[i]).y, view(meter, zones[i - 1]).y);
        }
    }

    // Group box 118 holds the labels and value fields; each value sits right of its label, on
    // the label's line.
    const ControlView values = view(meter, 118);
    for (unsigned long id : {110, 111, 112, 113, 114, 115, 116, 117, 123, 124, 125, 126, 127})
        EXPECT_TRUE(inside(view(meter, id), values)) << id;
    for (auto [label, value] : {std::pair{110, 114}, {111, 115}, {112, 116}, {113, 117}}) {
        EXPECT_EQ(view(meter, label).y, view(meter, value).y);
        EXPECT_GT(view(meter, value).x, view(meter, label).x);
    }
    EXPECT_LT(view(meter, 110).y, view(meter, 111).y) << "duration is the top row";
}

TEST(FrameFromTemplate, FrameIsPlacedFromTheDesktopsLowerLeftAndKeptOnTheScreen) {
    IFrameWindow meter(100); // at (-10, -4): partly off the screen unless moved
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = meter.widget()->geometry();
    EXPECT_TRUE(screen.contains(placed)) << "kept wholly on the screen";
    EXPECT_EQ(placed.left(), screen.left());
    EXPECT_EQ(placed.bottom(), screen.bottom());

    IFrameWindow setup(200, IWindow::desktopWindow(), &meter); // at (12, 51)
    const QRect dialog = setup.widget()->geometry();
    EXPECT_EQ(dialog.left(),
              screen.left() +
                  qRound(12 * QFontMetrics(QApplication::font()).averageCharWidth() / 4.0));
    EXPECT_LT(dialog.bottom(), screen.bottom()) << "51 units above the desktop's bottom";
}

TEST(FrameFromTemplate, WindowIconComesFromTheIconResource) {
    IFrameWindow meter(100);
    EXPECT_TRUE(meter.widget()->windowIcon().isNull() ||
                meter.widget()->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
    meter.setIcon(100);
    const QPixmap icon = meter.widget()->windowIcon().pixmap(32, 32);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
}

TEST(FrameFromTemplate, MissingTemplateGivesPlainFrame) {
    IFrameWindow plain(9999);
    EXPECT_TRUE(childIds(plain).empty());
    EXPECT_FALSE(frameView(plain).visible);
    plain.show();
    EXPECT_TRUE(frameView(plain).visible);
    EXPECT_THROW(IFrameWindow(9999, IFrameWindow::dialogResource), std::runtime_error);
}

TEST(FrameFromTemplate, DialogIsATransientWindowOfItsOwnerWithoutAQtParent) {
    IFrameWindow meter(100);
    IFrameWindow about(400, IWindow::desktopWindow(), &meter);
    EXPECT_EQ(about.widget()->parentWidget(), nullptr);
    ASSERT_NE(about.widget()->windowHandle(), nullptr);
    EXPECT_EQ(about.widget()->windowHandle()->transientParent(), meter.widget()->windowHandle());
    EXPECT_EQ(about.owner(), &meter);
}

TEST(FrameFromTemplate, StaticIconItemShowsItsIconResource) {
    IFrameWindow meter(100);
    IFrameWindow about(400, IWindow::desktopWindow(), &meter);
    const ControlView icon = view(about, 407);
    EXPECT_EQ(icon.kind, "icon");
    const QLabel* label = nullptr;
    for (const QLabel* candidate : about.widget()->findChildren<QLabel*>())
        if (candidate->geometry() == QRect(icon.x, icon.y, icon.width, icon.height))
            label = candidate;
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->pixmap().isNull());
    EXPECT_EQ(label->pixmap().size(), QSize(32, 32));
}

TEST(FrameFromTemplate, FocusGoesToTheFirstTabStopInTemplateOrder) {
    IFrameWindow meter(100);
    IFrameWindow setup(200, IWindow::desktopWindow(), &meter);
    setup.setFocus();
    EXPECT_EQ(focusedControlId(setup), 206u) << "the first check box, before the spin button";
    IFrameWindow about(400, IWindow::desktopWindow(), &meter);
    about.setFocus();
    EXPECT_EQ(focusedControlId(about), 211u) << "statics take no focus";
}

TEST(FrameFromTemplate, TabVisitsOnlyTabStopsInTemplateOrder) {
    IFrameWindow meter(100);
    meter.setFocus();
    std::vector<unsigned long> visited = {focusedControlId(meter)};
    for (int i = 0; i < 10; ++i) {
        pressKey(meter, "Tab");
        visited.push_back(focusedControlId(meter));
    }
    const std::vector<unsigned long> expected = {101, 102, 103, 120, 105, 106,
                                                 107, 108, 121, 104, 101};
    EXPECT_EQ(visited, expected);
}

TEST(FrameFromTemplate, RadioButtonsUnderAGroupBoxTakeTheirClicks) {
    // Group box 109 comes after the zone buttons in the template, so it would lie on top of them.
    IFrameWindow meter(100);
    IRadioButton region200(107, &meter);
    click(meter, 107);
    EXPECT_TRUE(region200.isSelected());
    const ControlView button = view(meter, 107);
    EXPECT_EQ(meter.widget()->childAt(button.x + button.width / 2, button.y + button.height / 2),
              region200.widget());
}

TEST(FrameFromTemplate, MnemonicLetterIsUnderlinedWithoutAlt) {
    IFrameWindow meter(100);
    QWidget* start = IPushButton(101, &meter).widget();
    // The same button without a mnemonic: the only difference can be the underline.
    QPushButton plain(QStringLiteral("Start"));
    plain.setParent(meter.widget());
    plain.setGeometry(start->geometry());
    plain.setAutoDefault(false);
    EXPECT_NE(rendered(start), rendered(&plain));
    static_cast<QPushButton*>(start)->setText(QStringLiteral("Start"));
    EXPECT_EQ(rendered(start), rendered(&plain)) << "the comparison itself must be fair";
}

TEST(FrameFromTemplate, StaticTextForegroundColourIsRed) {
    IFrameWindow meter(100);
    IStaticText duration(114, &meter);
    duration.setForegroundColor(IColor(IColor::red));
    duration.setText("00:00:00");
    EXPECT_EQ(view(meter, 114).foreground, IColor(255, 0, 0));
    EXPECT_EQ(duration.foregroundColor(), IColor(IColor::red));
    EXPECT_EQ(view(meter, 114).text, "00:00:00");
    EXPECT_NE(view(meter, 110).foreground, IColor(IColor::red)) << "the label beside it";
}

TEST(FrameFromTemplate, WrappersRefuseIdsTheFrameDoesNotHaveAndControlsOfAnotherKind) {
    IFrameWindow meter(100);
    EXPECT_THROW(IPushButton(999, &meter), IControlNotFound);
    EXPECT_THROW(IPushButton(105, &meter), std::invalid_argument);
    EXPECT_THROW(IRadioButton(101, &meter), std::invalid_argument);
    EXPECT_THROW(IListBox(114, &meter), std::invalid_argument);
}

TEST(FrameFromTemplate, PushButtonHighlightDrawsPressedWithoutBecomingDefault) {
    IFrameWindow meter(100);
    IFrameWindow about(400, IWindow::desktopWindow(), &meter);
    IPushButton ok(211, &about);
    about.setFocus();
    pressKey(about, "Tab"); // the focus frame shows from the first key on
    const QImage before = rendered(ok.widget());
    ok.highlight();
    EXPECT_TRUE(ok.isHighlighted());
    EXPECT_TRUE(view(about, 211).highlighted);
    EXPECT_NE(rendered(ok.widget()), before);
    EXPECT_FALSE(static_cast<QPushButton*>(ok.widget())->isDefault());
    pressKey(about, "Tab"); // focus moving on does not clear it
    EXPECT_TRUE(ok.isHighlighted());
    ok.unhighlight();
    EXPECT_EQ(rendered(ok.widget()), before);
}

TEST(FrameFromTemplate, ControlWrapperOutlivingItsFrameDoesNothing) {
    auto frame = std::make_unique<IFrameWindow>(100);
    IStaticText field(114, frame.get());
    frame.reset();
    processEvents();
    field.setText("still safe");
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.isVisible());
}
