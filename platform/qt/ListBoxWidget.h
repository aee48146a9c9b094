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

// A list box's lines, copied into large blocks that never move, so adding costs a copy and a
// push and nothing that grows with the list. Lines reach the view in one batch per turn of the
// event loop, not one by one.
//
// A line of a megabyte or more must not cost seconds to measure or draw, nor the window thread
// its timers: a line longer than Sample bytes is not laid out whole. Its width is estimated from
// its first bytes, and the view's delegate draws only the part of it that is in view.
class LineModel : public QAbstractListModel {
public:
    static constexpr std::size_t Sample = 4096;
    // What a scroll bar is given at most; a wider line is scrolled through in larger steps.
    static constexpr int MaxRowWidth = 1 << 30;

    explicit LineModel(QWidget* view) : QAbstractListModel(view), view_(view) {}

    void append(std::string_view line);
    void insert(std::size_t index, std::string_view line);
    std::size_t size() const { return lines_.size(); }
    std::string_view line(std::size_t index) const;
    // Shows the lines added since the last flush.
    void flush();

    bool hasLongLines() const { return longLines_; }
    // Estimated pixels per byte of a line longer than Sample, from its first bytes.
    double pixelsPerByte(std::size_t index) const;
    // The widest line and the margins, in pixels; may exceed MaxRowWidth.
    double contentWidth() const;
    // The width every row gets: contentWidth, clamped to MaxRowWidth.
    int rowWidth() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Line {
        const char* text;
        std::size_t length;
    };
    Line store(std::string_view line);
    double pixelsPerByte(const Line& line) const;
    // Widens the scroll range for the line; true when it grew.
    bool measure(const Line& line, const QFontMetrics& metrics);
    void scheduleFlush();

    QWidget* view_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0, blockSize_ = 0;
    std::deque<Line> lines_;
    std::size_t shown_ = 0;
    std::size_t longestMeasured_ = 0;
    double widest_ = 0;
    bool longLines_ = false;
    bool flushPending_ = false;
    // By the line's text, which never moves; only long lines are here.
    mutable std::unordered_map<const char*, double> pixelsPerByte_;
};

class ListBox : public QListView {
public:
    ListBox(QWidget* parent, bool horizontalScroll);
    LineModel* lines;

protected:
    void scrollContentsBy(int dx, int dy) override;
};

} // namespace platform::detail
