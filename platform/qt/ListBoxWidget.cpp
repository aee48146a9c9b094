#include "ListBoxWidget.h"

#include "QtConvert.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::detail {

namespace {

// The start of the UTF-8 character at or before byte at: a cut there leaves whole characters.
std::size_t characterStart(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    for (int back = 0; back < 3 && at > 0 && at < text.size() &&
                       (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
         ++back)
        --at;
    return at;
}

// A part of a line and where it starts, in pixels from the start of the line.
struct Part {
    QString text;
    double x = 0;
};

// Parts start on multiples of Step, so a small scroll draws the same part at the same place.
constexpr std::size_t Step = 256;
constexpr std::size_t MaxPart = 64 * 1024;

// The part of a long line that covers [from, to) of its pixels. It starts where the estimate puts
// its first byte; only the part that ends the line ends where the estimate ends the line, so the
// scroll range reaches its last character whatever the characters before it measure.
Part partOf(std::string_view line, double perByte, double from, double to,
            const QFontMetricsF& metrics) {
    const std::size_t length = line.size();
    const double width = perByte * static_cast<double>(length);
    const auto byteAt = [&](double x) -> std::size_t {
        return x <= 0 ? 0 : x >= width ? length : static_cast<std::size_t>(x / perByte);
    };
    std::size_t begin = byteAt(from) / Step * Step;
    std::size_t end = std::min(length, byteAt(to) + Step);
    // Characters narrower or wider than the estimate: the part grows until it fills the view.
    for (std::size_t grow = Step;; grow *= 2) {
        const std::size_t first = characterStart(line, begin), last = characterStart(line, end);
        Part part{toQString(line.substr(first, last - first))};
        const double advance = metrics.horizontalAdvance(part.text);
        part.x =
            last == length && first > 0 ? width - advance : perByte * static_cast<double>(first);
        const bool shortLeft = part.x > from && first > 0;
        const bool shortRight = part.x + advance < to && last < length;
        if ((!shortLeft && !shortRight) || last - first >= MaxPart)
            return part;
        if (shortLeft)
            begin = begin > grow ? begin - grow : 0;
        if (shortRight)
            end = std::min(length, end + grow);
    }
}

// Draws each row's background through the style, but its text itself: a long line only in the
// part that is in view, and a row only as far as it is in view, since the style lays out what it
// is given whole, in coordinates that end at 2^25 pixels.
class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    ListBox* list_;
};

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    constexpr int Overhang = 16; // the cut edges of a row's background stay out of sight
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    QString whole = std::exchange(panel.text, {}); // a short line's text; a long one's start
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect area = list_->viewport()->rect();
    const QRect row = option.rect;
    panel.rect.setLeft(std::max(row.left(), area.left() - Overhang));
    panel.rect.setRight(std::min(row.right(), area.right() + Overhang));
    if (panel.rect.isEmpty())
        return;
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    const LineModel& lines = *list_->lines;
    const auto at = static_cast<std::size_t>(index.row());
    const std::string_view line = lines.line(at);
    if (line.empty())
        return;
    // Rows clamped to a scroll bar's range move their text further than the scroll bar moves.
    const double scrolled = list_->horizontalScrollBar()->value();
    const double full = lines.contentWidth(), given = lines.rowWidth(), shown = area.width();
    const double scale = full > given && given > shown ? (full - shown) / (given - shown) : 1.0;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const double zero = row.left() + margin - scrolled * (scale - 1); // the line's first pixel
    const double from = area.left() - zero, to = area.right() + 1 - zero;

    const QFontMetricsF metrics(panel.font);
    Part part;
    if (line.size() > LineModel::Sample) {
        part = partOf(line, lines.pixelsPerByte(at), from, to, metrics);
    } else {
        // Far to its left a short line cannot reach the view, and its coordinates would overflow.
        if (from > 4 * metrics.maxWidth() * static_cast<double>(line.size()))
            return;
        part.text = std::move(whole);
    }
    if (part.text.isEmpty())
        return;
    const QPalette::ColorGroup group = !(panel.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (panel.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
    const QPalette::ColorRole role =
        panel.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const double textHeight = metrics.ascent() + metrics.descent();
    const double baseline =
        row.top() + std::floor((row.height() - textHeight) / 2) + metrics.ascent();
    painter->save();
    painter->setFont(panel.font);
    painter->setPen(panel.palette.color(group, role));
    painter->drawText(QPointF(zero + part.x, baseline), part.text);
    painter->restore();
}

} // namespace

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
    longLines_ = longLines_ || line.size() > Sample;
    return Line{text, line.size()};
}

void LineModel::append(std::string_view line) {
    lines_.push_back(store(line));
    scheduleFlush();
}

void LineModel::insert(std::size_t index, std::string_view line) {
    if (index >= lines_.size())
        return append(line);
    flush();
    const int row = static_cast<int>(index);
    beginInsertRows(QModelIndex(), row, row);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), store(line));
    shown_ = lines_.size();
    endInsertRows();
    if (measure(lines_[index], QFontMetrics(view_->font())))
        emit dataChanged(this->index(0), this->index(0), {Qt::SizeHintRole});
}

std::string_view LineModel::line(std::size_t index) const {
    return std::string_view(lines_[index].text, lines_[index].length);
}

void LineModel::scheduleFlush() {
    if (flushPending_)
        return;
    flushPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void LineModel::flush() {
    flushPending_ = false;
    if (shown_ >= lines_.size())
        return;
    const QFontMetrics metrics(view_->font());
    bool widened = false;
    for (std::size_t i = shown_; i < lines_.size(); ++i)
        widened |= measure(lines_[i], metrics);
    beginInsertRows(QModelIndex(), static_cast<int>(shown_), static_cast<int>(lines_.size() - 1));
    shown_ = lines_.size();
    endInsertRows();
    if (widened)
        emit dataChanged(index(0), index(0), {Qt::SizeHintRole});
}

// The scroll range follows the widest line. Measuring every line would cost more than the rest
// of adding it, so only a line longer than any measured so far is measured.
bool LineModel::measure(const Line& line, const QFontMetrics& metrics) {
    if (line.length <= longestMeasured_)
        return false;
    longestMeasured_ = line.length;
    const double width = line.length > Sample
                             ? pixelsPerByte(line) * static_cast<double>(line.length)
                             : metrics.horizontalAdvance(toQString({line.text, line.length}));
    if (width <= widest_)
        return false;
    widest_ = width;
    return true;
}

double LineModel::pixelsPerByte(std::size_t index) const {
    return pixelsPerByte(lines_[index]);
}

double LineModel::pixelsPerByte(const Line& line) const {
    auto known = pixelsPerByte_.find(line.text);
    if (known != pixelsPerByte_.end())
        return known->second;
    const std::string_view text(line.text, line.length);
    const std::string_view sample = text.substr(0, characterStart(text, Sample));
    const double advance = QFontMetricsF(view_->font()).horizontalAdvance(toQString(sample));
    // Never zero: positions are found by dividing by it.
    const double perByte = std::max(advance / static_cast<double>(sample.size()), 1.0 / 16);
    pixelsPerByte_.emplace(line.text, perByte);
    return perByte;
}

double LineModel::contentWidth() const {
    return widest_ + 2 * QFontMetrics(view_->font()).averageCharWidth();
}

int LineModel::rowWidth() const {
    return static_cast<int>(std::min(std::ceil(contentWidth()), double{MaxRowWidth}));
}

int LineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    if (role == Qt::DisplayRole) {
        // A long line shows its start only: the delegate draws it, and a type-ahead search
        // matches starts.
        const std::string_view text = line(static_cast<std::size_t>(index.row()));
        return toQString(text.size() > Sample ? text.substr(0, characterStart(text, Sample))
                                              : text);
    }
    if (role == Qt::SizeHintRole) {
        // Every row the same size: the view then lays out a million lines at once.
        const QFontMetrics metrics(view_->font());
        return QSize(rowWidth(), metrics.height() + 2);
    }
    return {};
}

ListBox::ListBox(QWidget* parent, bool horizontalScroll) : QListView(parent) {
    lines = new LineModel(this);
    setModel(lines);
    setItemDelegate(new LineDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(horizontalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// A long line's part is placed anew for each view position, and clamped rows move their text
// further than the rows: what is on screen cannot be moved along, only drawn again.
void ListBox::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    if (dx != 0 && lines->hasLongLines())
        viewport()->update();
}

} // namespace platform::detail
