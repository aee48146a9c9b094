#pragma once

// The list box behind IListBox: its model of lines and the view that draws them.

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>

#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::detail {

class CharacterAdvances;

// A list box's lines, copied into large blocks that never move, so adding costs a copy and a
// push and nothing that grows with the list. Lines reach the view in one batch per turn of the
// event loop, not one by one.
//
// The scroll range follows the widest line measured: the longest lines as they are added, and
// every other line once it comes into view. A line longer than Sample bytes is never laid out
// whole: it is scrolled through by its characters' own widths (see LongLine) and drawn only where
// it is in view.
// Does not: keep a line it could not copy whole in memory as more than its start.
class LineModel : public QAbstractListModel {
public:
    static constexpr std::size_t Sample = 4096;
    // What a scroll bar is given at most.
    static constexpr int MaxRowWidth = 1 << 30;

    explicit LineModel(QAbstractScrollArea* view);
    ~LineModel() override;

    void append(std::string_view line);
    void insert(std::size_t index, std::string_view line);
    std::size_t size() const { return lines_.size(); }
    std::string_view line(std::size_t index) const;
    // Shows the lines added since the last flush.
    void flush();
    // Measures the shown lines first..last not measured yet, widening the scroll range for them.
    void measure(std::size_t first, std::size_t last);

    // How a line longer than Sample bytes is scrolled. Its start, [0, head), is counted as the sum
    // of its characters' widths, each measured on its own (CharacterAdvances), with a mark at
    // every Step bytes so that a scroll position finds its character at once: the line is drawn
    // from that character on, contiguous from the view's left edge, so a scroll pixel moves the
    // text by about a pixel wherever it stands. Its end, [head, length), at least as wide as a
    // view, is laid out as it is and scrolls pixel by pixel, so the range ends where the line's
    // last character does. Every character passes the view's left edge on the way, and the text
    // only ever moves one way.
    struct LongLine {
        // The first character at or after each Step bytes of the start, and where it stands;
        // last, the start's end and its width.
        struct Mark {
            std::size_t byte;
            double x;
        };
        std::size_t head = 0;
        std::vector<Mark> marks;
        // Scroll pixels per pixel of the start: below 1 only where a scroll bar's range cannot
        // hold the line.
        double scale = 1;
        double tailWidth = 0;
        int forViewWidth = 0;
        double headWidth() const { return marks.empty() ? 0 : scale * marks.back().x; }
        double width() const { return headWidth() + tailWidth; }
    };
    bool hasLongLines() const { return longLines_; }
    const LongLine& longLine(std::size_t index) const;
    // The widths long lines are counted in, for the view's font.
    CharacterAdvances& advances() const;
    // The widest line and the margins, in pixels, as every row is given it.
    int rowWidth() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Line {
        const char* text;
        std::size_t length : 63;
        std::size_t measured : 1;
    };
    Line store(std::string_view line);
    const LongLine& longLine(const Line& line, bool anew = false) const;
    // Widens the scroll range for the line; true when it grew.
    bool measure(Line& line, const QFontMetrics& metrics);
    void widen(bool widened);
    void scheduleFlush();

    QAbstractScrollArea* view_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0, blockSize_ = 0;
    std::deque<Line> lines_;
    std::size_t shown_ = 0;
    std::size_t longestMeasured_ = 0;
    double widest_ = 0;
    bool longLines_ = false;
    bool flushPending_ = false;
    // By the line's text, which never moves; only long lines are here.
    mutable std::unordered_map<const char*, LongLine> geometry_;
    mutable std::unique_ptr<CharacterAdvances> advances_;
};

class ListBox : public QListView {
public:
    ListBox(QWidget* parent, bool horizontalScroll);
    LineModel* lines;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    void stepSideways();
};

} // namespace platform::detail
