// A list box holding long lines, scrolled by its scroll bar and looked at as the user sees it:
// the pixels of the rows, told apart by where their characters put ink, and the texts the rows
// are drawn with, as a paint device records them.
#include "ChildProcess.h"
#include "Controls.h"
#include "IFrameWindow.h"
#include "NamedRow.h"
#include "Testing.h"
#include "zelvano.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QPaintEngine>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextItem>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

// A text run as it was painted: where its baseline starts, in the device's pixels, and its font.
struct PaintedText {
    QPointF at;
    QString text;
    QFont font;
};

// A paint device that keeps the texts painted on it and nothing else, shaped like a widget.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget* like) : like_(like), engine_(this) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

    std::vector<PaintedText> texts;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return like_->width();
        case PdmHeight:
            return like_->height();
        case PdmWidthMM:
            return like_->widthMM();
        case PdmHeightMM:
            return like_->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return like_->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return like_->logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & DirtyTransform)
                transform_ = changed.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            device_->texts.push_back({transform_.map(at), item.text(), item.font()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* device_;
        QTransform transform_;
    };
    const QWidget* like_;
    mutable Engine engine_;
};

// A line of blocks, each ended by a label of its own ("#0000", "#0001", ...), so that where each
// block is drawn can be told: count blocks of repeat times unit, segment after segment.
struct Blocks {
    const char* unit;
    int repeat;
    int count;
};
std::string labelled(std::initializer_list<Blocks> segments) {
    std::string line;
    int label = 0;
    for (const Blocks& segment : segments)
        for (int block = 0; block < segment.count; ++block) {
            for (int i = 0; i < segment.repeat; ++i)
                line += segment.unit;
            char text[16];
            std::snprintf(text, sizeof text, "#%04d", label++);
            line += text;
        }
    return line;
}

std::vector<std::string> labelsOf(const std::string& line) {
    std::vector<std::string> labels;
    for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
        labels.push_back(line.substr(at, 5));
    return labels;
}

// A line of random words, single and double tabs and blanks, a label after every third: where
// tabs stand, a piece drawn from any byte must still put the text where the whole line has it.
std::string tabbed(std::size_t bytes) {
    static const char* const words[] = {"\t", "\t\t", "word", "Wide", "il", "a b c ", "12345"};
    std::mt19937 random(15);
    std::string line;
    for (int label = 0; line.size() < bytes; ++label) {
        for (int i = 0; i < 3; ++i)
            line += words[random() % std::size(words)];
        char text[16];
        std::snprintf(text, sizeof text, "#%04d", label);
        line += text;
    }
    return line;
}

// The text as drawn, blanks left out: a tab is drawn as space, not as text.
QString inked(const QString& text) {
    QString ink = text;
    ink.removeIf([](QChar c) { return c.isSpace(); });
    return ink;
}

class LongLine : public ::testing::Test {
protected:
    LongLine()
        : meter(MainDialogId), logView(LogViewDialogId, IWindow::desktopWindow(), &meter),
          list(LogListId, &logView) {
        logView.show();
    }
    QListView* qlist() { return static_cast<QListView*>(list.widget()); }
    QScrollBar* bar() { return qlist()->horizontalScrollBar(); }

    QRect barPart(QStyle::SubControl part) {
        QStyleOptionSlider option;
        option.initFrom(bar());
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar()->minimum();
        option.maximum = bar()->maximum();
        option.sliderPosition = option.sliderValue = bar()->value();
        option.singleStep = bar()->singleStep();
        option.pageStep = bar()->pageStep();
        return bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar());
    }

    // A middle click on the scroll bar's groove puts the slider there, as far as it goes.
    void scrollTo(double fraction) {
        const QRect groove = barPart(QStyle::SC_ScrollBarGroove);
        const QPoint at(groove.left() + static_cast<int>(fraction * (groove.width() - 1)),
                        groove.center().y());
        QTest::mouseClick(bar(), Qt::MiddleButton, {}, at);
        processEvents();
    }

    // Drags the slider with the mouse from the left end to the right end, a pixel at a time;
    // step is called where the drag starts and after each pixel. The range may grow on the way.
    void dragAcross(const std::function<void()>& step) {
        processEvents();
        QPoint at = barPart(QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar(), Qt::LeftButton, {}, at);
        step();
        for (int moved = 0; bar()->value() < bar()->maximum() && moved < 100000; ++moved) {
            at.rx() += 1;
            QTest::mouseMove(bar(), at);
            processEvents();
            step();
        }
        QTest::mouseRelease(bar(), Qt::LeftButton, {}, at);
    }

    // The text drawn in a row, in the order it stands in the view, and its runs as painted.
    struct DrawnRow {
        QString text;
        std::vector<PaintedText> runs;
        std::vector<qsizetype> starts; // of each run in text
        std::vector<std::shared_ptr<QTextLayout>> layouts;
        // Where the character at in text starts, in the view's pixels.
        double x(qsizetype at) {
            std::size_t run = 0;
            while (run + 1 < starts.size() && starts[run + 1] <= at)
                ++run;
            layouts.resize(runs.size());
            if (!layouts[run]) {
                layouts[run] = std::make_shared<QTextLayout>(runs[run].text, runs[run].font);
                layouts[run]->beginLayout();
                layouts[run]->createLine();
                layouts[run]->endLayout();
            }
            return runs[run].at.x() +
                   layouts[run]->lineAt(0).cursorToX(static_cast<int>(at - starts[run]));
        }
    };
    // The rows as the view draws them now.
    std::vector<DrawnRow> drawnRows() {
        TextRecorder recorder(qlist()->viewport());
        qlist()->viewport()->render(&recorder);
        std::vector<DrawnRow> drawn(static_cast<std::size_t>(qlist()->model()->rowCount()));
        std::sort(recorder.texts.begin(), recorder.texts.end(),
                  [](const auto& a, const auto& b) { return a.at.x() < b.at.x(); });
        for (const PaintedText& run : recorder.texts) {
            const QModelIndex index = qlist()->indexAt(QPoint(0, static_cast<int>(run.at.y())));
            if (!index.isValid())
                continue;
            DrawnRow& row = drawn[static_cast<std::size_t>(index.row())];
            row.runs.push_back(run);
            row.starts.push_back(row.text.size());
            row.text += run.text;
        }
        return drawn;
    }

    // Where each label drawn in a row starts, in the view's pixels, in view or not.
    std::map<QString, double> labelsDrawn(std::size_t row) {
        DrawnRow drawn = drawnRows()[row];
        std::map<QString, double> labels;
        for (qsizetype at = drawn.text.indexOf('#'); at >= 0 && at + 5 <= drawn.text.size();
             at = drawn.text.indexOf('#', at + 1))
            labels[drawn.text.mid(at, 5)] = drawn.x(at);
        return labels;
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

// Lines that a width estimated from their first bytes gets wrong, or whose width is not told by
// their bytes, each ended by a label "#nnnn" every block.
struct ScrollRow : rows::Named {
    std::vector<std::string> lines;
};

class LongLineScroll : public LongLine, public ::testing::WithParamInterface<ScrollRow> {};

// Dragged from end to end, the slider brings every block of every line whole into view, the text
// drawn is always a piece of the line (in order, no character cut), and no block ever moves
// right while the slider moves left to right.
TEST_P(LongLineScroll, DraggingTheSliderShowsEveryCharacterInOrder) {
    const std::vector<std::string>& lines = GetParam().lines;
    for (const std::string& line : lines)
        list.add(IListBox::end, line.c_str());
    processEvents();
    const double viewWidth = qlist()->viewport()->width();
    std::vector<std::map<QString, double>> lastX(lines.size());
    std::vector<std::map<QString, bool>> seen(lines.size());
    int positions = 0;
    dragAcross([&] {
        ++positions;
        std::vector<DrawnRow> rows = drawnRows();
        for (std::size_t row = 0; row < lines.size(); ++row) {
            DrawnRow& drawn = rows[row];
            const QString line = QString::fromStdString(lines[row]);
            ASSERT_TRUE(inked(line).contains(inked(drawn.text)))
                << GetParam().name << " row " << row << " at " << bar()->value()
                << ": drawn text is no piece of the line";
            for (qsizetype at = drawn.text.indexOf('#'); at >= 0 && at + 5 <= drawn.text.size();
                 at = drawn.text.indexOf('#', at + 1)) {
                const QString label = drawn.text.mid(at, 5);
                const double left = drawn.x(at);
                const double right = at + 5 < drawn.text.size()
                                         ? drawn.x(at + 5)
                                         : left + qlist()->fontMetrics().horizontalAdvance(label);
                if (left >= 0 && right <= viewWidth)
                    seen[row][label] = true;
                const auto before = lastX[row].find(label);
                if (before != lastX[row].end()) {
                    EXPECT_LE(left, before->second + 1)
                        << "row " << row << ' ' << label.toStdString() << " moved right at "
                        << bar()->value();
                }
                lastX[row][label] = left;
            }
        }
    });
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_GT(positions, 50);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::string missing;
        for (const std::string& label : labelsOf(lines[row]))
            if (!seen[row][QString::fromStdString(label)])
                missing += label + ' ';
        EXPECT_EQ(missing, "") << "row " << row << ": never shown whole";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineScroll,
    ::testing::Values(
        // Wide characters after a narrow start wider than the estimate of it.
        ScrollRow{{"NarrowThenWide"}, {labelled({{"il", 31, 64}, {"WM", 3, 90}})}},
        ScrollRow{{"WideThenNarrow"}, {labelled({{"WM", 3, 400}, {"il", 31, 60}})}},
        // Fewer bytes than the line above it, and wider: short and long in bytes.
        ScrollRow{{"ShortWideBelowANarrowOfMoreBytes"},
                  {labelled({{"il", 15, 20}}), labelled({{"W", 6, 40}})}},
        ScrollRow{{"ShortWideBelowALongNarrow"},
                  {labelled({{"il", 15, 120}}), labelled({{"W", 6, 200}})}},
        // Two-, three- and four-byte characters: pieces cut at byte steps fall inside them.
        ScrollRow{{"MultiByteAcrossPieces"},
                  {labelled({{"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 300}})}},
        // Half its bytes of no width at all (combining accents), then wide blocks: a scale taken
        // from its start alone sends the blocks past many at a time.
        ScrollRow{{"AccentsThenWide"},
                  {"e" + labelled({{"\xCC\x81", 2047, 1}, {"WWWM", 1, 300}}) + "<END>"}},
        // Tabs: drawn from a piece's start, their stops move whenever the piece does.
        ScrollRow{{"Tabs"}, {tabbed(4349)}}),
    rows::byName);

// The scroll bar's arrows and the cursor keys move the text sideways by about a character, the
// trough by about a view, from the middle of a log wider than the list.
enum class Interaction { ArrowRight, ArrowLeft, TroughRight, TroughLeft, KeyRight, KeyLeft };
enum class Amount { Step, Page };
struct SidewaysRow : rows::Named {
    Interaction interaction;
    bool overSample; // the last line, where the movement is read, is longer than 4 KB
    int direction;   // +1: the text moves left, as the view moves right
    Amount amount;
};

class Sideways : public LongLine, public ::testing::WithParamInterface<SidewaysRow> {
protected:
    void interact(Interaction interaction) {
        const auto clickOn = [this](QStyle::SubControl part) {
            QTest::mouseClick(bar(), Qt::LeftButton, {}, barPart(part).center());
        };
        switch (interaction) {
        case Interaction::ArrowRight:
            return clickOn(QStyle::SC_ScrollBarAddLine);
        case Interaction::ArrowLeft:
            return clickOn(QStyle::SC_ScrollBarSubLine);
        case Interaction::TroughRight:
            return clickOn(QStyle::SC_ScrollBarAddPage);
        case Interaction::TroughLeft:
            return clickOn(QStyle::SC_ScrollBarSubPage);
        case Interaction::KeyRight:
            return pressKey(logView, "Right");
        case Interaction::KeyLeft:
            return pressKey(logView, "Left");
        }
    }
};

TEST_P(Sideways, MovesTheTextByItsAmount) {
    const SidewaysRow& row = GetParam();
    const std::string record =
        "2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld ";
    list.add(IListBox::end, labelled({{record.c_str(), 1, 3}}).c_str());
    list.add(IListBox::end, row.overSample ? labelled({{"Wide il 12345 ", 1, 400}}).c_str()
                                           : labelled({{record.c_str(), 1, 4}}).c_str());
    processEvents();
    QTest::mouseClick(qlist()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    ASSERT_EQ(focusedControlId(logView), LogListId);
    scrollTo(0.5);
    const std::map<QString, double> before = labelsDrawn(1);
    interact(row.interaction);
    processEvents();
    const std::map<QString, double> after = labelsDrawn(1);

    double moved = 0;
    bool common = false;
    for (const auto& [label, x] : after)
        if (const auto was = before.find(label); was != before.end()) {
            moved = (was->second - x) * row.direction;
            common = true;
            break;
        }
    ASSERT_TRUE(common) << "the text moved by more than was drawn";
    const double character = qlist()->fontMetrics().averageCharWidth();
    const double view = qlist()->viewport()->width();
    if (row.amount == Amount::Step) {
        EXPECT_GE(moved, character / 2);
        EXPECT_LE(moved, character * 2);
    } else {
        EXPECT_GE(moved, view * 3 / 4);
        EXPECT_LE(moved, view);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Interactions, Sideways,
    ::testing::Values(
        SidewaysRow{{"ArrowRight"}, Interaction::ArrowRight, false, +1, Amount::Step},
        SidewaysRow{{"ArrowLeft"}, Interaction::ArrowLeft, false, -1, Amount::Step},
        SidewaysRow{{"TroughRight"}, Interaction::TroughRight, false, +1, Amount::Page},
        SidewaysRow{{"TroughLeft"}, Interaction::TroughLeft, false, -1, Amount::Page},
        SidewaysRow{{"KeyRight"}, Interaction::KeyRight, false, +1, Amount::Step},
        SidewaysRow{{"KeyLeft"}, Interaction::KeyLeft, false, -1, Amount::Step},
        SidewaysRow{{"LongLineArrowRight"}, Interaction::ArrowRight, true, +1, Amount::Step},
        SidewaysRow{{"LongLineKeyLeft"}, Interaction::KeyLeft, true, -1, Amount::Step},
        SidewaysRow{{"LongLineTroughRight"}, Interaction::TroughRight, true, +1, Amount::Page}),
    rows::byName);

// The other cursor keys still move the current line, and leave the view where it stands sideways.
TEST_F(LongLine, UpDownPagesHomeAndEndMoveTheCurrentLine) {
    for (int i = 0; i < 40; ++i)
        list.add(IListBox::end,
                 labelled({{"2:5:1996 10:00:00 Begin des Verbindung ", 1, 4}}).c_str());
    processEvents();
    QTest::mouseClick(qlist()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    pressKey(logView, "Right");
    const int sideways = bar()->value();
    EXPECT_GT(sideways, 0);
    const auto current = [this] { return qlist()->currentIndex().row(); };
    pressKey(logView, "Down");
    EXPECT_EQ(current(), 1);
    pressKey(logView, "Up");
    EXPECT_EQ(current(), 0);
    pressKey(logView, "PgDown");
    EXPECT_GT(current(), 1);
    pressKey(logView, "End");
    EXPECT_EQ(current(), 39);
    pressKey(logView, "PgUp");
    EXPECT_LT(current(), 39);
    pressKey(logView, "Home");
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(bar()->value(), sideways);
}

// A log of ordinary lines is drawn as the toolkit itself draws it, pixel for pixel: opened with
// its first row current, with a row clicked, and scrolled to the end.
TEST_F(LongLine, OrdinaryLinesAreDrawnAsTheToolkitDrawsThem) {
    for (const char* line :
         {"2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld",
          "2:5:1996 10:10:00 Ende. Verbindungsdauer: 600 sec. Kosten: 6,60 DM ",
          "   a line of blanks before and after   ",
          "\xE6\x9D\xB1\xE4\xBA\xAC \xE9\x9B\xBB\xE8\xA9\xB1 CJK and emoji \xF0\x9F\x93\x9E end",
          "2:5:1996 10:00:00 Begin des Verbindung in Zone : Ortszone/Citybereich"})
        list.add(IListBox::end, line);
    logView.setFocus();
    processEvents();
    QAbstractItemDelegate* ours = qlist()->itemDelegate();
    QStyledItemDelegate toolkits;
    const auto compare = [&](const char* state) {
        qlist()->setItemDelegate(ours);
        const QImage drawn = shot();
        qlist()->setItemDelegate(&toolkits);
        const QImage expected = shot();
        qlist()->setItemDelegate(ours);
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << state;
    };
    ASSERT_TRUE(qlist()->currentIndex().isValid());
    compare("opened");
    QTest::mouseClick(qlist()->viewport(), Qt::LeftButton, {}, rowRect(3).center());
    processEvents();
    ASSERT_TRUE(qlist()->selectionModel()->isRowSelected(3, {}));
    compare("row clicked");
    scrollTo(1.0);
    ASSERT_GT(bar()->value(), 0);
    compare("scrolled to the end");
}

TEST_F(LongLine, CopyTakesTheWholeSelectedLine) {
    const std::string line = markedLine(64 << 10);
    list.add(IListBox::end, "a short line before");
    list.add(IListBox::end, line.c_str());
    processEvents();
    QTest::mouseClick(qlist()->viewport(), Qt::LeftButton, {}, rowRect(1).center());
    processEvents();
    pressKey(logView, "Ctrl+C");
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(copied.size(), line.size());
    EXPECT_TRUE(copied == line) << "the copy differs from the line";
    QTest::mouseClick(qlist()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    pressKey(logView, "Ctrl+C");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "a short line before");
}

// A line larger than the memory left for it is kept by its start, as much as the memory holds.
// In a process of its own.
TEST_F(LongLine, ALineTheMemoryCannotCopyIsKeptByItsStart) {
    if (!child::outOfMemoryThrows)
        GTEST_SKIP() << "running out of memory ends a sanitized program";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string line = markedLine(256u << 20);
            child::capMemory(128u << 20);
            list.add(IListBox::end, line.c_str());
            processEvents();
            child::liftMemoryCap(); // to look at what the list holds
            const std::string held = list.itemText(0);
            std::fprintf(stderr, "%lu entry, its start %d\n", list.count(),
                         !held.empty() && held.size() < line.size() &&
                             line.compare(0, held.size(), held) == 0);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "1 entry, its start 1");
}

} // namespace
