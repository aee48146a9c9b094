// The list box behind IListBox: its model of lines.
#include "Widgets_p.h"

#include <QFontMetrics>

#include <algorithm>

namespace platform::detail {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Copies the text into large blocks so each Line points at bytes that never move. When the current
// block lacks room, a new block starts and the rest of the old one stays unused. A line longer
// than 4 MiB gets a block of exactly its own size.
LineModel::Line LineModel::store(std::string_view line) {
    constexpr std::size_t BlockSize = 4 << 20;
    if (blocks_.empty() || blockUsed_ + line.size() > blockSize_) {
        blockSize_ = std::max(BlockSize, line.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* text = blocks_.back().get() + blockUsed_;
    std::copy(line.begin(), line.end(), text);
    blockUsed_ += line.size();
    return Line{text, line.size()};
}

// The row is not yet announced to the view; all appends made before the queued flush runs are
// announced together.
void LineModel::append(std::string_view line) {
    lines_.push_back(store(line));
    scheduleFlush();
}

void LineModel::insert(std::size_t index, std::string_view line) {
    if (index >= lines_.size())
        return append(line);
    // Pending appends are announced first, so that shown_ equals lines_.size() and the inserted
    // row number matches the view's rows.
    flush();
    const int row = static_cast<int>(index);
    beginInsertRows(QModelIndex(), row, row);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), store(line));
    shown_ = lines_.size();
    endInsertRows();
    // With uniform item sizes the view takes every row's size from row 0, so a wider line is
    // signalled on that row.
    if (measure(line, QFontMetrics(view_->font())))
        emit dataChanged(this->index(0), this->index(0), {Qt::SizeHintRole});
}

std::string_view LineModel::line(std::size_t index) const {
    return std::string_view(lines_[index].text, lines_[index].length);
}

void LineModel::scheduleFlush() {
    // Only one flush is ever queued, however many lines arrive before it runs.
    if (flushPending_)
        return;
    flushPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void LineModel::flush() {
    // Cleared first, so a later append queues a new flush even when insert called flush directly.
    flushPending_ = false;
    if (shown_ >= lines_.size())
        return;
    const QFontMetrics metrics(view_->font());
    bool widened = false;
    for (std::size_t i = shown_; i < lines_.size(); ++i)
        widened |= measure(line(i), metrics);
    // For example, with shown_ at 3 and five lines stored, rows 3 to 4 are announced in one
    // insert.
    beginInsertRows(QModelIndex(), static_cast<int>(shown_), static_cast<int>(lines_.size() - 1));
    shown_ = lines_.size();
    endInsertRows();
    if (widened)
        emit dataChanged(index(0), index(0), {Qt::SizeHintRole});
}

// The scroll range follows the widest line. Measuring every line would cost more than the rest
// of adding it, so only a line longer than any measured so far is measured.
bool LineModel::measure(std::string_view text, const QFontMetrics& metrics) {
    // For example, after a 40-byte line, a 30-byte line returns false unmeasured; a 50-byte line
    // is measured and widens widest_ only if its pixels exceed it.
    if (text.size() <= longestMeasured_)
        return false;
    longestMeasured_ = text.size();
    const int width = metrics.horizontalAdvance(fromView(text));
    if (width <= widest_)
        return false;
    widest_ = width;
    return true;
}

int LineModel::rowCount(const QModelIndex& parent) const {
    // Lines still waiting for a flush are not counted, so the view never asks for them.
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    if (role == Qt::DisplayRole) {
        return fromView(line(static_cast<std::size_t>(index.row())));
    }
    if (role == Qt::SizeHintRole) {
        // Every row the same size: the view then lays out a million lines at once.
        const QFontMetrics metrics(view_->font());
        // For example, widest_ 300 and an average character width of 7 give a width of 314 pixels.
        return QSize(widest_ + 2 * metrics.averageCharWidth(), metrics.height() + 2);
    }
    return {};
}

ListBox::ListBox(QWidget* parent, bool horizontalScroll) : QListView(parent) {
    lines = new LineModel(this);
    setModel(lines);
    // This matches data, which gives one size hint for all rows.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(horizontalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

} // namespace platform::detail
