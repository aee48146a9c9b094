#include "ListBoxWidget.h"

#include "QtConvert.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <unordered_map>

namespace platform::detail {

namespace {

bool continues(std::string_view text, std::size_t at) {
    return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The start of the UTF-8 character at or before byte at: a cut there leaves whole characters.
std::size_t characterStart(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    for (int back = 0; back < 3 && at > 0 && at < text.size() && continues(text, at); ++back)
        --at;
    return at;
}

// The start of the character after the one that starts at at.
std::size_t nextCharacter(std::string_view text, std::size_t at) {
    ++at;
    for (int ahead = 0; ahead < 3 && at < text.size() && continues(text, at); ++ahead)
        ++at;
    return std::min(at, text.size());
}

// Pieces of a long line are measured and drawn in steps of Step bytes, and never more than
// MaxPart bytes at a time.
constexpr std::size_t Step = 256;
constexpr std::size_t MaxPart = 64 * 1024;
// A long line's end is laid out at least this wide, so that it is as wide as a view.
constexpr int MinTailWidth = 2048;
// Where the style's text layout still places text exactly (it ends at 2^25 pixels).
constexpr int SafeCoordinate = 1 << 20;

// Long lines are drawn in pieces, each laid out on its own: with whole-pixel advances the glyphs
// of one piece stand where those of the next would, so a scroll moves the text without a jolt.
QFont longLineFont(QFont font) {
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A tab in a long line is drawn as this many blanks: the toolkit's tab stops count from where its
// layout starts, and a piece starts at no fixed place in the line.
constexpr int TabBlanks = 8;

// A long line's text as its pieces are measured and drawn.
QString shown(std::string_view text) {
    QString piece = toQString(text);
    if (piece.contains(u'\t'))
        piece.replace(u'\t', QString(TabBlanks, u' '));
    return piece;
}

double advance(const QFontMetricsF& metrics, std::string_view text) {
    return metrics.horizontalAdvance(shown(text));
}

// This runs over every byte of a line of megabytes: four sums, so that each addition need not
// wait for the one before. With whole-pixel widths the order of the additions changes nothing.
double addUpAscii(const unsigned char* from, const unsigned char* to, const double* widths,
                  double sum) {
    double part[4] = {0, 0, 0, 0};
    for (; to - from >= 4; from += 4)
        for (int i = 0; i < 4; ++i)
            part[i] += widths[from[i]];
    for (; from != to; ++from)
        part[0] += widths[*from];
    return sum + ((part[0] + part[1]) + (part[2] + part[3]));
}

} // namespace

// Each character's width on its own, as a long line's scroll range counts it: what shaping and
// kerning do between characters is left out, a mark that sits on the character before has none.
// Looked up once per character.
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& counted) : font(counted), metrics_(counted) {
        for (std::size_t c = 0; c < ascii_.size(); ++c) {
            const char character = static_cast<char>(c);
            ascii_[c] = measure(std::string_view(&character, 1));
        }
    }
    const QFont font;

    // The character that starts at at and ends before next.
    double of(std::string_view line, std::size_t at, std::size_t next) {
        const auto lead = static_cast<unsigned char>(line[at]);
        if (lead < ascii_.size())
            return ascii_[lead];
        std::uint32_t key = 0; // its bytes, at most four
        for (std::size_t i = at; i < next; ++i)
            key = key << 8 | static_cast<unsigned char>(line[i]);
        const auto [known, added] = other_.try_emplace(key, 0.0);
        if (added)
            known->second = measure(line.substr(at, next - at));
        return known->second;
    }

    // Adds to x the widths of the characters that start before end, from at on, and moves at past
    // them: the sums of() one by one gives, but for rounding.
    void addUp(std::string_view line, std::size_t& at, std::size_t end, double& x) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
        const double* ascii = ascii_.data();
        std::size_t i = at;
        double sum = x;
        while (i < end) {
            std::size_t run = i;
            while (run < end && bytes[run] < 0x80)
                ++run;
            sum = addUpAscii(bytes + i, bytes + run, ascii, sum);
            i = run;
            if (i < end) {
                const std::size_t next = nextCharacter(line, i);
                sum += of(line, i, next);
                i = next;
            }
        }
        at = i;
        x = sum;
    }

private:
    double measure(std::string_view character) const {
        const QString text = shown(character);
        const char32_t c = text.size() > 1 && text[0].isHighSurrogate()
                               ? QChar::surrogateToUcs4(text[0], text[1])
                           : text.isEmpty() ? 0
                                            : text[0].unicode();
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            return 0;
        return metrics_.horizontalAdvance(text);
    }

    QFontMetricsF metrics_;
    std::array<double, 128> ascii_{};
    std::unordered_map<std::uint32_t, double> other_;
};

namespace {

LineModel::LongLine geometryOf(std::string_view line, const QFontMetricsF& metrics,
                               CharacterAdvances& advances, int viewWidth) {
    LineModel::LongLine geometry;
    geometry.forViewWidth = std::max(viewWidth, MinTailWidth);
    std::size_t head = line.size();
    for (std::size_t bytes = Step;; bytes *= 2) {
        head = characterStart(line, line.size() > bytes ? line.size() - bytes : 0);
        geometry.tailWidth = advance(metrics, line.substr(head));
        if (geometry.tailWidth >= geometry.forViewWidth || head == 0 || bytes >= MaxPart)
            break;
    }
    geometry.head = head;
    if (head == 0)
        return geometry;
    // The whole start is counted, character by character: a width guessed from samples of it
    // lets a stretch wider than they are run past faster than the scroll bar moves.
    geometry.marks.reserve(head / Step + 2);
    double x = 0;
    for (std::size_t at = 0; at < head;) {
        geometry.marks.push_back({at, x});
        advances.addUp(line, at, std::min((at / Step + 1) * Step, head), x);
    }
    geometry.marks.push_back({head, x});
    // Capped so that the whole line fits a scroll bar's range.
    const double room = LineModel::MaxRowWidth / 2 - geometry.tailWidth;
    geometry.scale = x > room ? room / x : 1;
    return geometry;
}

// The character of a long line's start that stands at x, counted as its marks count, how far x
// is into it, and the mark before it, where the piece that shows it starts.
struct Spot {
    std::size_t anchor = 0, first = 0, next = 0;
    double passed = 0;
};

Spot spotAt(std::string_view line, const LineModel::LongLine& geometry, CharacterAdvances& advances,
            double x) {
    const auto& marks = geometry.marks;
    // The last mark at or before x; zero-width stretches are passed over.
    const auto after = std::upper_bound(marks.begin(), marks.end() - 1, x,
                                        [](double at, const auto& mark) { return at < mark.x; });
    const auto& mark = after == marks.begin() ? marks.front() : *(after - 1);
    Spot spot{mark.byte, mark.byte, mark.byte, 0};
    // With whole-pixel widths the walk meets the next mark exactly; with others it may go on a
    // rounding's worth past it, still drawn from this mark.
    double left = mark.x;
    for (std::size_t at = mark.byte; at < geometry.head;) {
        const std::size_t next = nextCharacter(line, at);
        const double width = advances.of(line, at, next);
        spot.first = at;
        spot.next = next;
        if (left + width > x) {
            spot.passed = std::clamp((x - left) / width, 0.0, 1.0);
            return spot;
        }
        left += width;
        at = next;
    }
    spot.passed = 1; // at the start's very end
    return spot;
}

// The piece of a long line to draw when the view's left edge stands at position of the line's
// scroll range, and where it starts, in pixels from the view's left edge. A piece starts at a
// mark, so that the next position lays out the same text again, only moved.
struct Piece {
    QString text;
    int x = 0;
};

Piece pieceAt(std::string_view line, const LineModel::LongLine& geometry,
              CharacterAdvances& advances, double position, int viewWidth,
              const QFontMetricsF& metrics) {
    const double headWidth = geometry.headWidth();
    std::size_t start = geometry.head; // the end, laid out as it is
    double x = std::floor(headWidth - position);
    if (position < headWidth && geometry.head > 0) {
        // Left of the line's start (the row's margin) the line is drawn from its first byte.
        const Spot spot =
            position < 0 ? Spot{} : spotAt(line, geometry, advances, position / geometry.scale);
        start = spot.anchor;
        x = std::max(-position, 0.0) +
            std::floor(-spot.passed *
                       advance(metrics, line.substr(spot.first, spot.next - spot.first))) -
            advance(metrics, line.substr(start, spot.first - start));
    }
    Piece piece{{}, static_cast<int>(x)};
    if (start == geometry.head && x + geometry.tailWidth < 0)
        return piece; // scrolled past its end
    for (std::size_t bytes = Step;; bytes *= 2) {
        const std::size_t last = characterStart(line, start + bytes);
        piece.text = shown(line.substr(start, last - start));
        if (piece.x + metrics.horizontalAdvance(piece.text) > viewWidth || last == line.size() ||
            bytes >= MaxPart)
            return piece;
    }
}

// A block of size bytes; where the memory cannot take that, a smaller one, with size cut to it,
// that leaves as much memory again for the window's own needs: the toolkit does not survive
// running out of memory itself. Throws only where not even minimum can be had.
std::unique_ptr<char[]> blockFor(std::size_t& size, std::size_t minimum) {
    try {
        return std::make_unique_for_overwrite<char[]>(size);
    } catch (const std::bad_alloc&) {
        if (size <= minimum)
            throw;
    }
    for (std::size_t part = size / 2;; part = std::max(part / 2, minimum)) {
        try {
            std::make_unique_for_overwrite<char[]>(part).reset();
            size = std::max(part / 2, minimum);
            return std::make_unique_for_overwrite<char[]>(size);
        } catch (const std::bad_alloc&) {
            if (part <= minimum)
                throw;
        }
    }
}

// Rows are the style's own, but for what it cannot lay out: a long line, given only the piece
// that is in view, and a row too wide for its coordinates, given only the part that is in view.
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
    const LineModel& lines = *list_->lines;
    const auto at = static_cast<std::size_t>(index.row());
    const std::string_view line = lines.line(at);
    const QRect row = option.rect;
    const bool longLine = line.size() > LineModel::Sample;
    if (!longLine && row.left() > -SafeCoordinate && row.right() < SafeCoordinate)
        return QStyledItemDelegate::paint(painter, option, index);

    constexpr int Overhang = 16; // the cut edges of a row's background stay out of sight
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect area = list_->viewport()->rect();
    panel.rect.setRight(std::min(row.right(), area.right() + Overhang));
    // The style puts the text this far into the row.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    if (longLine) {
        panel.font = longLineFont(panel.font);
        const Piece piece =
            pieceAt(line, lines.longLine(at), lines.advances(), area.left() - (row.left() + margin),
                    area.width(), QFontMetricsF(panel.font));
        panel.text = piece.text;
        panel.rect.setLeft(area.left() + piece.x - margin);
    } else if (row.left() <= -SafeCoordinate) {
        panel.text.clear(); // so far to its left a short line cannot reach the view
    }
    if (panel.text.isEmpty())
        panel.rect.setLeft(std::max(row.left(), area.left() - Overhang));
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
}

} // namespace

LineModel::LineModel(QAbstractScrollArea* view) : QAbstractListModel(view), view_(view) {}

LineModel::~LineModel() = default;

LineModel::Line LineModel::store(std::string_view line) {
    constexpr std::size_t BlockSize = 4 << 20;
    if (blocks_.empty() || blockUsed_ + line.size() > blockSize_) {
        blockSize_ = std::max(BlockSize, line.size());
        blocks_.push_back(blockFor(blockSize_, BlockSize));
        blockUsed_ = 0;
        // A line too large for the memory left keeps its start.
        line = line.substr(0, characterStart(line, blockSize_));
    }
    char* text = blocks_.back().get() + blockUsed_;
    std::copy(line.begin(), line.end(), text);
    blockUsed_ += line.size();
    longLines_ = longLines_ || line.size() > Sample;
    return Line{text, line.size(), false};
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
    widen(measure(lines_[index], QFontMetrics(view_->font())));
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

// Measuring every line would cost more than the rest of adding it, so of the lines added only
// one longer than any measured so far is measured here; the others once they are in view.
void LineModel::flush() {
    flushPending_ = false;
    if (shown_ >= lines_.size())
        return;
    const QFontMetrics metrics(view_->font());
    bool widened = false;
    for (std::size_t i = shown_; i < lines_.size(); ++i)
        if (lines_[i].length > longestMeasured_)
            widened |= measure(lines_[i], metrics);
    beginInsertRows(QModelIndex(), static_cast<int>(shown_), static_cast<int>(lines_.size() - 1));
    shown_ = lines_.size();
    endInsertRows();
    widen(widened);
}

void LineModel::measure(std::size_t first, std::size_t last) {
    const QFontMetrics metrics(view_->font());
    const int viewWidth = view_->viewport()->width();
    bool widened = false;
    for (std::size_t i = first; i <= last && i < shown_; ++i) {
        Line& line = lines_[i];
        if (!line.measured || (line.length > Sample && longLine(line).forViewWidth < viewWidth))
            widened |= measure(line, metrics);
    }
    widen(widened);
}

bool LineModel::measure(Line& line, const QFontMetrics& metrics) {
    line.measured = true;
    longestMeasured_ = std::max<std::size_t>(longestMeasured_, line.length);
    const double width = line.length > Sample
                             ? longLine(line, true).width()
                             : metrics.horizontalAdvance(toQString({line.text, line.length}));
    if (width <= widest_)
        return false;
    widest_ = width;
    return true;
}

void LineModel::widen(bool widened) {
    if (widened && shown_ > 0)
        emit dataChanged(index(0), index(0), {Qt::SizeHintRole});
}

const LineModel::LongLine& LineModel::longLine(std::size_t index) const {
    return longLine(lines_[index]);
}

const LineModel::LongLine& LineModel::longLine(const Line& line, bool anew) const {
    auto known = geometry_.find(line.text);
    if (known != geometry_.end() && !anew)
        return known->second;
    CharacterAdvances& counted = advances();
    LongLine geometry = geometryOf({line.text, line.length}, QFontMetricsF(counted.font), counted,
                                   view_->viewport()->width());
    return geometry_.insert_or_assign(line.text, std::move(geometry)).first->second;
}

CharacterAdvances& LineModel::advances() const {
    const QFont font = longLineFont(view_->font());
    if (!advances_ || advances_->font != font)
        advances_ = std::make_unique<CharacterAdvances>(font);
    return *advances_;
}

int LineModel::rowWidth() const {
    const double width = widest_ + 2 * QFontMetrics(view_->font()).averageCharWidth();
    return static_cast<int>(std::min(std::ceil(width), double{MaxRowWidth}));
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
    stepSideways();
}

// The view would step sideways by a whole row: an arrow of the scroll bar, or a cursor key, would
// jump from a line's start to its end.
void ListBox::stepSideways() {
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
}

void ListBox::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        stepSideways();
}

// The lines about to be drawn widen the scroll range if they need it.
void ListBox::paintEvent(QPaintEvent* event) {
    const QRect area = viewport()->rect();
    const QModelIndex first = indexAt(area.topLeft());
    if (first.isValid()) {
        const QModelIndex last = indexAt(area.bottomLeft());
        lines->measure(static_cast<std::size_t>(first.row()),
                       last.isValid() ? static_cast<std::size_t>(last.row()) : lines->size());
    }
    QListView::paintEvent(event);
}

// Left and Right scroll sideways, as the scroll bar's arrows do: the lines stand in one column, so
// the view has nothing to move to there. Copy takes the whole line, not the start that a long one
// shows as its text.
void ListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Left || key == Qt::Key_Right) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        horizontalScrollBar()->triggerAction(key == Qt::Key_Left
                                                 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    if (event != QKeySequence::Copy || !current.isValid())
        return QListView::keyPressEvent(event);
    try {
        QGuiApplication::clipboard()->setText(
            toQString(lines->line(static_cast<std::size_t>(current.row()))));
    } catch (const std::bad_alloc&) {
        // A line too large to copy once more is not copied.
    }
    event->accept();
}

// A long line's piece is placed anew for each view position: what is on screen cannot be moved
// along, only drawn again.
void ListBox::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    if (dx != 0 && lines->hasLongLines())
        viewport()->update();
}

} // namespace platform::detail
