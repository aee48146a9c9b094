// A list box holding a line of megabytes, scrolled by its scroll bar and looked at as the user
// sees it: the pixels of the rows, told apart by where their characters put ink.
#include "Controls.h"
#include "IFrameWindow.h"
#include "Testing.h"

#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace platform::testing;

namespace {

// Where a row's text puts ink within a range of the view's columns, in the row's own pixels.
struct Ink {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    bool any() const { return right >= 0; }
};

// A line whose start, middle and end look different: apostrophes sit high, wide characters and
// two-byte ones fill the middle, underscores sit low and a bar of full height ends it. Six
// megabytes of it are wider than the toolkit's text layout can place (2^25 pixels).
std::string markedLine(std::size_t middleBytes = 6 << 20) {
    std::string line(300, '\'');
    while (line.size() < 300 + middleBytes)
        line += "WWWWWWW\xC3\xA4"; // "WWWWWWWä"
    return line + std::string(300, '_') + "|";
}

class LongLine : public ::testing::Test {
protected:
    LongLine() : meter(100), logView(300, IWindow::desktopWindow(), &meter), list(301, &logView) {
        logView.show();
    }
    QListView* qlist() { return static_cast<QListView*>(list.widget()); }
    QScrollBar* bar() { return qlist()->horizontalScrollBar(); }

    // A middle click on the scroll bar's groove puts the slider there, as far as it goes.
    void scrollTo(double fraction) {
        QStyleOptionSlider option;
        option.initFrom(bar());
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar()->minimum();
        option.maximum = bar()->maximum();
        option.sliderPosition = option.sliderValue = bar()->value();
        option.singleStep = bar()->singleStep();
        option.pageStep = bar()->pageStep();
        const QRect groove = bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                            QStyle::SC_ScrollBarGroove, bar());
        const QPoint at(groove.left() + static_cast<int>(fraction * (groove.width() - 1)),
                        groove.center().y());
        QTest::mouseClick(bar(), Qt::MiddleButton, {}, at);
        processEvents();
    }

    QImage shot() { return qlist()->viewport()->grab().toImage(); }

    QRect rowRect(int row) { return qlist()->visualRect(qlist()->model()->index(row, 0)); }

    // Ink: nearer the text's colour than the background's, within the columns [from, to).
    Ink inkOf(const QImage& image, int row, QColor text, QColor background, int from = 0,
              int to = INT_MAX) {
        const QRect rect = rowRect(row).intersected(image.rect());
        const auto distance = [](QRgb a, QColor b) {
            return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
                   std::abs(qBlue(a) - b.blue());
        };
        Ink ink;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = std::max(rect.left(), from); x <= rect.right() && x < to; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (distance(pixel, text) >= distance(pixel, background))
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y - rect.top());
                ink.bottom = std::max(ink.bottom, y - rect.top());
            }
        return ink;
    }
    Ink inkOf(const QImage& image, int row, int from = 0, int to = INT_MAX) {
        const QPalette& palette = qlist()->palette();
        return inkOf(image, row, palette.color(QPalette::Text), palette.color(QPalette::Base), from,
                     to);
    }
    int middleOf(int row) { return rowRect(row).height() / 2; }

    IFrameWindow meter;
    IFrameWindow logView;
    IListBox list;
};

TEST_F(LongLine, IsHeldWholeAndShownFromItsStartToItsLastCharacter) {
    const std::string line = markedLine();
    list.add(IListBox::end, "2:5:1996 10:00:00 a short line before");
    list.add(IListBox::end, line.c_str());
    list.add(IListBox::end, "2:5:1996 10:00:38 and one after");
    processEvents();
    EXPECT_EQ(list.itemText(1), line);

    // At the start: the apostrophes, high in the row, from the row's left edge on.
    QImage image = shot();
    Ink start = inkOf(image, 1);
    ASSERT_TRUE(start.any());
    EXPECT_LT(start.left, qlist()->fontMetrics().averageCharWidth() * 2);
    EXPECT_LT(start.bottom, middleOf(1));
    EXPECT_TRUE(inkOf(image, 0).any());
    EXPECT_TRUE(inkOf(image, 2).any());

    // At the end: underscores, low in the row, then the bar that ends the line, with the row's
    // blank end after it in view; the short lines lie far behind.
    scrollTo(1.0);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    image = shot();
    const Ink end = inkOf(image, 1);
    ASSERT_TRUE(end.any());
    EXPECT_LT(end.right, image.width() - 2);
    const int barWidth = qlist()->fontMetrics().horizontalAdvance(QLatin1Char('|'));
    const Ink lastCharacter = inkOf(image, 1, end.right - barWidth, end.right + 1);
    EXPECT_LT(lastCharacter.top, middleOf(1));
    EXPECT_GT(lastCharacter.bottom, middleOf(1));
    const Ink underscores = inkOf(image, 1, 0, end.right - barWidth - 2);
    ASSERT_TRUE(underscores.any());
    EXPECT_LT(underscores.left, 2);
    EXPECT_GT(underscores.top, middleOf(1));
    EXPECT_FALSE(inkOf(image, 0).any());
    EXPECT_FALSE(inkOf(image, 2).any());

    // And back: the start as it was.
    scrollTo(0.0);
    EXPECT_EQ(bar()->value(), 0);
    image = shot();
    const Ink again = inkOf(image, 1);
    EXPECT_EQ(again.left, start.left);
    EXPECT_LT(again.bottom, middleOf(1));
}

// Wherever the view stands in the line, its text fills the row from edge to edge.
TEST_F(LongLine, ShowsTextAcrossTheWholeViewWhereverItIsScrolled) {
    list.add(IListBox::end, markedLine().c_str());
    processEvents();
    const int band = qlist()->fontMetrics().horizontalAdvance(QStringLiteral("WW"));
    for (double fraction : {0.001, 0.25, 0.5, 0.75, 0.999}) {
        scrollTo(fraction);
        const QImage image = shot();
        for (int x = 0; x + band <= image.width(); x += band)
            EXPECT_TRUE(inkOf(image, 0, x, x + band).any())
                << "at " << fraction << " nothing drawn in columns " << x << " to " << x + band;
    }
}

TEST_F(LongLine, ClickedIsHighlightedAcrossTheView) {
    list.add(IListBox::end, markedLine().c_str());
    processEvents();
    scrollTo(0.5);
    const int scrolled = bar()->value();
    QTest::mouseClick(qlist()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    processEvents();
    EXPECT_EQ(bar()->value(), scrolled);
    ASSERT_TRUE(qlist()->selectionModel()->isRowSelected(0, {}));
    const QImage image = shot();
    const QPalette& palette = qlist()->palette();
    const QPalette::ColorGroup group =
        qlist()->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QColor highlight = palette.color(group, QPalette::Highlight);
    // The style may shade its highlight: the same shade at both edges and between, near the
    // palette's colour.
    const int y = rowRect(0).top() + 1;
    const QRgb shade = image.pixel(1, y);
    EXPECT_LT(std::abs(qRed(shade) - highlight.red()) +
                  std::abs(qGreen(shade) - highlight.green()) +
                  std::abs(qBlue(shade) - highlight.blue()),
              32);
    EXPECT_EQ(image.pixel(image.width() / 2, y), shade);
    EXPECT_EQ(image.pixel(image.width() - 2, y), shade);
    const Ink ink = inkOf(image, 0, palette.color(group, QPalette::HighlightedText), highlight);
    ASSERT_TRUE(ink.any());
    EXPECT_LT(ink.left, image.width() / 4);
    EXPECT_GT(ink.right, image.width() * 3 / 4);
}

} // namespace
