/*
 * Builds Qt widgets from dialog control templates and makes them follow the platform's rules: a
 * button click is sent to its frame as WM_COMMAND or WM_CONTROL, mnemonics are written with '~',
 * and a numeric spin field takes digits only, within a character limit. The I-classes wrap a
 * widget already built: slotFor finds it by id in the parent window's frame, each constructor
 * checks its kind and throws on a mismatch, and each method casts the widget again and does
 * nothing when the cast fails.
 */
#include "Controls.h"

#include "IString.h"
#include "Widgets_p.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace {

// Converts the view's bytes by their explicit length, so the text need not end in a null.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A group box's title marks no mnemonic: an '&' in it is shown as it is.
QString groupTitle(QString text) {
    // Qt treats '&' as a mnemonic marker, so each one is doubled to be drawn literally; shownText
    // undoes this.
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

} // namespace

namespace platform::detail {

// Converts template text to Qt's mnemonic form: '~' marks the mnemonic and becomes '&', and a
// literal '&' becomes "&&". For example "~File & Edit" becomes "&File && Edit".
QString mnemonicText(std::string_view text) {
    const QString source = fromView(text);
    QString result;
    for (QChar c : source) {
        if (c == u'&')
            result += u"&&";
        else if (c == u'~')
            result += u'&';
        else
            result += c;
    }
    return result;
}

// Undoes one level of '&' marking: "&&" gives "&", "&x" gives "x", and a trailing lone '&' is
// dropped. For example "A&&B" gives "A&B".
std::string shownText(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        result += text[i];
    }
    return result.toStdString();
}

// Converts a template rectangle in dialog units to pixels; the template's y counts upward from the
// frame's bottom, Qt's downward from the top, so y is measured off frameCy.
QRect pixelRect(short x, short y, short cx, short cy, short frameCy) {
    // Rounding the edges, not the sizes, keeps neighbouring controls flush.
    const double xu = dialogUnitX(), yu = dialogUnitY();
    const int left = static_cast<int>(std::lround(x * xu));
    const int right = static_cast<int>(std::lround((x + cx) * xu));
    // The control's top is frameCy - y - cy units from the frame's top edge, its bottom frameCy -
    // y.
    const int top = static_cast<int>(std::lround((frameCy - y - cy) * yu));
    const int bottom = static_cast<int>(std::lround((frameCy - y) * yu));
    // With a unit of 1.75 pixels, x 3 and cx 3 give edges 5 and 11, width 6; a neighbour at x 6
    // starts at 11, where rounding the width alone would have left a gap.
    return QRect(left, top, right - left, bottom - top);
}

// --- buttons

template <class Base>
Button<Base>::Button(FrameWidget* frame, unsigned long id, bool changesOwnState)
    : Base(frame), frame_(frame), id_(id) {
    // When false, nextCheckState leaves the check state alone, so a click changes nothing until
    // the program sets it.
    this->autoState = changesOwnState;
    if constexpr (std::is_same_v<Base, QPushButton>) {
        // Enter presses the focused button only; no button is a default button.
        this->setAutoDefault(false);
        this->setDefault(false);
    }
    if constexpr (std::is_same_v<Base, QRadioButton>)
        this->setAutoExclusive(false); // the frame's radio buttons are cleared in nextCheckState
    // Every click, by mouse, key or shortcut, goes to the frame through notifyClick.
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { notifyClick(); });
}

// A click ends any program-set highlight, then tells the frame: push buttons as a command, the
// others as a control notification with the id in the low 16 bits and BN_CLICKED in the high 16.
template <class Base> void Button<Base>::notifyClick() {
    if (highlighted) {
        highlighted = false;
        this->update();
    }
    if constexpr (std::is_same_v<Base, QPushButton>)
        frame_->send(WM_COMMAND, id_, CMDSRC_PUSHBUTTON);
    else
        frame_->send(WM_CONTROL, id_ | BN_CLICKED << 16);
}

template <class Base> bool Button<Base>::event(QEvent* event) {
    // A mnemonic shortcut focuses a focusable button, and clicks it only when no other control
    // shares the mnemonic.
    if (event->type() == QEvent::Shortcut) {
        // Pressed at once: Qt's own mnemonic press clicks only 100 ms later.
        if (this->focusPolicy() != Qt::NoFocus)
            this->setFocus(Qt::ShortcutFocusReason);
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
            this->click();
        // Consumed, so the base class never runs its own delayed press.
        return true;
    }
    return Base::event(event);
}

template <class Base> void Button<Base>::paintEvent(QPaintEvent* event) {
    if (!highlighted)
        return Base::paintEvent(event);
    // Drawn pressed without being down, so focus changes do not clear it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.state |= QStyle::State_Sunken;
    option.state &= ~QStyle::State_Raised;
    if constexpr (std::is_same_v<Base, QPushButton>)
        painter.drawControl(QStyle::CE_PushButton, option);
    else if constexpr (std::is_same_v<Base, QRadioButton>)
        painter.drawControl(QStyle::CE_RadioButton, option);
    else
        painter.drawControl(QStyle::CE_CheckBox, option);
}

// Escape, Return and Enter on non-push buttons are ignored so the key reaches the frame; arrows
// move among radio buttons, and every other key goes to the base class.
template <class Base> void Button<Base>::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->ignore(); // the frame's: it cancels a dialog
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if constexpr (std::is_same_v<Base, QPushButton>) {
            // One press clicks once; holding Enter down does not repeat the click.
            if (!event->isAutoRepeat())
                this->click();
            return;
        }
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
        if constexpr (std::is_same_v<Base, QRadioButton>) {
            // The cursor keys move among the frame's radio buttons and select as they go.
            std::vector<QWidget*> radios;
            // Radio buttons that are enabled and visible within the frame, in the frame's control
            // order.
            for (const ControlSlot& slot : frame_->controls)
                if (dynamic_cast<RadioButton*>(slot.widget) && slot.widget->isEnabled() &&
                    slot.widget->isVisibleTo(frame_))
                    radios.push_back(slot.widget);
            auto at = std::find(radios.begin(), radios.end(), this);
            // The key is consumed even when there is nowhere to move.
            if (at == radios.end() || radios.size() < 2)
                return;
            const bool back = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
            std::size_t index = static_cast<std::size_t>(at - radios.begin());
            // Wraps at both ends: with three radios, back from index 0 gives (0 + 3 - 1) % 3 = 2,
            // and forward from 2 gives 0.
            index =
                back ? (index + radios.size() - 1) % radios.size() : (index + 1) % radios.size();
            auto* next = static_cast<RadioButton*>(radios[index]);
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return;
        }
        Base::keyPressEvent(event);
        return;
    default:
        Base::keyPressEvent(event);
    }
}

// Push buttons keep Qt's handling; check boxes and radio buttons report the second press of a
// double click as BN_DBLCLICKED.
template <class Base> void Button<Base>::mouseDoubleClickEvent(QMouseEvent* event) {
    if constexpr (std::is_same_v<Base, QPushButton>) {
        Base::mouseDoubleClickEvent(event);
    } else {
        // The first click already notified; the second becomes the enter notification.
        event->accept();
        // Only a left double click on an enabled control notifies, and the event is accepted in
        // either case.
        if (event->button() != Qt::LeftButton || !this->isEnabled())
            return;
        // The release that follows must not produce a second clicked notification.
        swallowRelease_ = true;
        frame_->send(WM_CONTROL, id_ | BN_DBLCLICKED << 16);
    }
}

// Swallows exactly one release after a double click, then behaves normally again.
template <class Base> void Button<Base>::mouseReleaseEvent(QMouseEvent* event) {
    if (swallowRelease_) {
        swallowRelease_ = false;
        event->accept();
        return;
    }
    Base::mouseReleaseEvent(event);
}

// Qt calls this on a click to advance the check state before clicked is emitted.
template <class Base> void Button<Base>::nextCheckState() {
    if (!autoState)
        return;
    // An auto radio button checks itself and unchecks every other radio button of the frame, so
    // all radios in one frame act as a single group.
    if constexpr (std::is_same_v<Base, QRadioButton>) {
        this->setChecked(true);
        for (const ControlSlot& slot : frame_->controls)
            if (auto* other = dynamic_cast<RadioButton*>(slot.widget); other && other != this)
                other->setChecked(false);
    } else {
        // An auto check box takes Qt's next state, cycling through the partial state only when it
        // is tristate.
        Base::nextCheckState();
    }
}

// The whole control takes the click, not only the box and its text as in Qt.
template <class Base> bool Button<Base>::hitButton(const QPoint& pos) const {
    return this->rect().contains(pos);
}

// The template is defined in this file, so each button kind used elsewhere is instantiated here.
template class Button<QPushButton>;
template class Button<QRadioButton>;
template class Button<QCheckBox>;

// --- numeric spin field

SpinField::SpinField(QWidget* parent) : QAbstractSpinBox(parent) {
    // Without keyboard tracking the base class never interprets the text as a value of its own.
    setKeyboardTracking(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The entry validates an edit before it reports the change, so this is the length before it.
    connect(lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& now) { heldLength = now.size(); });
}

QString SpinField::text() const {
    return lineEdit()->text();
}

// programWriting makes validate accept the text as it is, so the program may set text the user
// could not type.
void SpinField::setText(const QString& text) {
    programWriting = true;
    lineEdit()->setText(text);
    programWriting = false;
}

// Reads an optional sign and then ASCII digits, stopping at the first other character: "12a" reads
// 12, and "", "-" or letters read 0.
long SpinField::number() const {
    const QString text = lineEdit()->text().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Unsigned, so that an overlong number wraps rather than overflows.
    unsigned long value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    // Negation is done on the unsigned value: "-7" gives 7, then 0 - 7 wraps and converts back to
    // -7.
    return static_cast<long>(negative ? 0 - value : value);
}

// The stepped value is clamped to the range, so text outside it steps back in: 0 with a range of 1
// to 999 steps up to 1.
void SpinField::stepBy(int steps) {
    const long long stepped = static_cast<long long>(number()) + steps;
    const long value = static_cast<long>(std::clamp<long long>(stepped, low, high));
    setText(QString::number(value));
    // Selected, so the next digit typed replaces the whole value.
    lineEdit()->selectAll();
}

// A step is offered whenever it would change the value after clamping. With 1 to 999, 999 offers
// only down; a value outside the range, such as 0, offers both, since either step lands on the
// nearest bound.
QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
    const long value = number();
    StepEnabled enabled = StepNone;
    // The value < high test keeps value + 1 from overflowing at the top of long.
    if (std::clamp(value < high ? value + 1 : value, low, high) != value)
        enabled |= StepUpEnabled;
    if (std::clamp(value > low ? value - 1 : value, low, high) != value)
        enabled |= StepDownEnabled;
    return enabled;
}

// Every edit the user makes (keys, paste, middle click, drop, input method) passes here, and the
// entry undoes one judged invalid. The user's text is digits only, no more of them than the
// limit; the program's own text may be longer, and then the user can only shorten it. Keeping
// the held text valid this way keeps the entry refusing: it stops once its text is invalid.
QValidator::State SpinField::validate(QString& input, int&) const {
    // Text set through setText is never checked.
    if (programWriting)
        return QValidator::Acceptable;
    // Signs, spaces and non-ASCII digits are all refused.
    for (QChar c : input)
        if (!c.isDigit() || c.unicode() >= 128)
            return QValidator::Invalid;
    const auto length = static_cast<unsigned long>(input.size());
    // A limit of 0 means none. Past the limit an edit passes only if it shortens the held text:
    // with limit 3 and held "1440", "144" passes but "14405" or "1441" is refused.
    if (limit && length > limit && input.size() >= heldLength)
        return QValidator::Invalid;
    // An empty field is left to be; the program reads it as 0.
    return input.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

// --- building

namespace {

// Horizontal: Center wins over Right, and neither gives left. Vertical: VCenter wins over Bottom,
// and neither gives top.
Qt::Alignment staticAlignment(std::uint32_t style) {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (style & ss::Center)
        alignment = Qt::AlignHCenter;
    else if (style & ss::Right)
        alignment = Qt::AlignRight;
    if (style & ss::VCenter)
        alignment |= Qt::AlignVCenter;
    else if (style & ss::Bottom)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    return alignment;
}

// A static icon item names its icon as 0xFF and the id, low byte first.
unsigned long iconIdOf(std::string_view text) {
    // Bytes 0xFF, 0x2C, 0x01 give 0x012C, that is 300; text without the marker gives 0.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xFF)
        return static_cast<unsigned char>(text[1]) | static_cast<unsigned char>(text[2]) << 8;
    return 0;
}

} // namespace

// Creates the widget for one template item as a child of frame, places it with pixelRect, and
// applies the template's enabled and visible bits.
QWidget* createControl(FrameWidget* frame, const ControlTemplate& control, short frameCy) {
    QWidget* widget = nullptr;
    const std::uint32_t style = control.style;
    const bool tabStop = style & ws::TabStop;
    QRect rect = pixelRect(control.x, control.y, control.cx, control.cy, frameCy);
    switch (control.kind) {
    case ControlClass::Button: {
        QAbstractButton* button = nullptr;
        switch (style & bs::KindMask) {
        case bs::CheckBox:
        case bs::AutoCheckBox:
        case bs::ThreeState:
        case bs::AutoThreeState: {
            const std::uint32_t kind = style & bs::KindMask;
            // Only the auto kinds change state on a click; the other two wait for the program.
            auto* box = new CheckBox(frame, control.id,
                                     kind == bs::AutoCheckBox || kind == bs::AutoThreeState);
            box->setTristate(kind == bs::ThreeState || kind == bs::AutoThreeState);
            button = box;
            break;
        }
        case bs::RadioButton:
        case bs::AutoRadioButton:
            button =
                new RadioButton(frame, control.id, (style & bs::KindMask) == bs::AutoRadioButton);
            break;
        // Every other button kind becomes a push button.
        default:
            button = new PushButton(frame, control.id, true);
            break;
        }
        button->setText(mnemonicText(control.text));
        // A tab stop takes focus by Tab and click, any other control by click only.
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        widget = button;
        break;
    }
    case ControlClass::Static:
        switch (style & ss::KindMask) {
        case ss::GroupBox: {
            auto* box = new QGroupBox(frame);
            box->setTitle(groupTitle(fromView(control.text)));
            widget = box;
            break;
        }
        case ss::Icon: {
            auto* label = new QLabel(frame);
            // With no icon for the id the label stays empty and keeps the template rectangle.
            if (const char* const* xpm = findIcon(iconIdOf(control.text))) {
                const QPixmap pixmap(xpm);
                label->setPixmap(pixmap);
                // The item takes the icon's size, its lower-left corner staying put.
                rect = QRect(rect.left(), rect.bottom() + 1 - pixmap.height(), pixmap.width(),
                             pixmap.height());
            }
            widget = label;
            break;
        }
        default: {
            auto* label = new QLabel(frame);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(staticAlignment(style));
            label->setWordWrap(style & ss::WordBreak);
            label->setText(fromView(control.text));
            widget = label;
            break;
        }
        }
        // Statics never take a click from the controls they frame or label.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlClass::ListBox: {
        auto* list = new ListBox(frame, style & ls::HorzScroll);
        list->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        widget = list;
        break;
    }
    case ControlClass::SpinButton: {
        auto* spin = new SpinField(frame);
        spin->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        // Goes through setText, so the template's text is shown unvalidated.
        spin->setText(fromView(control.text));
        widget = spin;
        break;
    }
    }
    widget->setGeometry(rect);
    widget->setEnabled(!(style & ws::Disabled));
    widget->setVisible(style & ws::Visible);
    // Checked on kind as well, since a style's static-kind bits mean something else for other
    // kinds.
    if ((style & ss::KindMask) == ss::GroupBox && control.kind == ControlClass::Static)
        widget->lower(); // below the controls it frames, whatever the template order
    return widget;
}

} // namespace platform::detail

using namespace platform::detail;

// --- wrappers

namespace {

// Throws IControlNotFound when parent is null, has no widget, or its frame holds no control with
// this id.
const ControlSlot& slotFor(unsigned long id, IWindow* parent) {
    auto* frame = parent && parent->widget() ? frameOf(parent->widget()) : nullptr;
    const ControlSlot* slot = frame ? frame->find(id) : nullptr;
    if (!slot)
        throw IControlNotFound("no control " + std::to_string(id) + " in the frame");
    return *slot;
}

// Null when the widget is of another type; every wrapper method below checks for it.
template <class W> W* as(QWidget* widget) {
    return dynamic_cast<W*>(widget);
}

} // namespace

// Binds this wrapper to the widget the frame already holds; no widget is created.
IControl::IControl(unsigned long id, IWindow* parent) {
    setWidget(slotFor(id, parent).widget, id);
}

IButton& IButton::highlight(bool highlight) {
    // Repaints only when the state changes; paintEvent then draws it pressed.
    if (auto* state = as<ButtonState>(widget()); state && state->highlighted != highlight) {
        state->highlighted = highlight;
        widget()->update();
    }
    return *this;
}

bool IButton::isHighlighted() const {
    auto* state = as<ButtonState>(widget());
    return state && state->highlighted;
}

IPushButton::IPushButton(unsigned long id, IWindow* parent) : IButton(id, parent) {
    // An id that names another kind of control throws rather than binding.
    if (!as<PushButton>(widget()))
        throw std::invalid_argument("control " + std::to_string(id) + " is not a push button");
}

IRadioButton::IRadioButton(unsigned long id, IWindow* parent) : IButton(id, parent) {
    if (!as<RadioButton>(widget()))
        throw std::invalid_argument("control " + std::to_string(id) + " is not a radio button");
}

IRadioButton& IRadioButton::select() {
    // Only this one: clearing the others is what a click does, not the program's select.
    if (auto* radio = as<RadioButton>(widget()))
        radio->setChecked(true);
    return *this;
}

bool IRadioButton::isSelected() const {
    auto* radio = as<RadioButton>(widget());
    return radio && radio->isChecked();
}

ICheckBox::ICheckBox(unsigned long id, IWindow* parent) : IButton(id, parent) {
    if (!as<CheckBox>(widget()))
        throw std::invalid_argument("control " + std::to_string(id) + " is not a check box");
}

ICheckBox& ICheckBox::select(bool check) {
    if (auto* box = as<CheckBox>(widget()))
        box->setChecked(check);
    return *this;
}

bool ICheckBox::isSelected() const {
    auto* box = as<CheckBox>(widget());
    // A partially checked box also counts as selected.
    return box && box->checkState() != Qt::Unchecked;
}

IStaticText::IStaticText(unsigned long id, IWindow* parent) : IControl(id, parent) {
    if (!as<QLabel>(widget()) && !as<QGroupBox>(widget()))
        throw std::invalid_argument("control " + std::to_string(id) + " is not a static text");
}

IStaticText& IStaticText::setText(const char* text) {
    // A null text is shown as empty.
    const QString qtext = QString::fromUtf8(text ? text : "");
    if (auto* label = as<QLabel>(widget()))
        label->setText(qtext);
    else if (auto* box = as<QGroupBox>(widget()))
        box->setTitle(groupTitle(qtext));
    return *this;
}

IStaticText& IStaticText::setText(const IString& text) {
    return setText(text.c_str());
}

// A label's text comes back as set; a group box title goes through shownText, so setText("A&B")
// reads back "A&B".
std::string IStaticText::text() const {
    if (auto* label = as<QLabel>(widget()))
        return label->text().toStdString();
    if (auto* box = as<QGroupBox>(widget()))
        return shownText(box->title());
    return {};
}

IListBox::IListBox(unsigned long id, IWindow* parent) : IControl(id, parent) {
    if (!as<ListBox>(widget()))
        throw std::invalid_argument("control " + std::to_string(id) + " is not a list box");
}

unsigned long IListBox::add(unsigned long index, const char* text) {
    auto* list = as<ListBox>(widget());
    if (!list)
        return 0;
    // An index past the end appends: with three lines, add(10, ...) inserts at 3 and returns 3.
    const std::size_t at = std::min<std::size_t>(index, list->lines->size());
    list->lines->insert(at, text ? text : "");
    return static_cast<unsigned long>(at);
}

unsigned long IListBox::count() const {
    auto* list = as<ListBox>(widget());
    return list ? static_cast<unsigned long>(list->lines->size()) : 0;
}

std::string IListBox::itemText(unsigned long index) const {
    auto* list = as<ListBox>(widget());
    // An index past the end gives an empty string.
    if (!list || index >= list->lines->size())
        return {};
    return std::string(list->lines->line(index));
}

// 0 removes the limit, since validate checks only a non-zero limit.
IBaseSpinButton& IBaseSpinButton::setLimit(unsigned long characters) {
    if (auto* spin = as<SpinField>(widget()))
        spin->limit = characters;
    return *this;
}

IBaseSpinButton& IBaseSpinButton::enableTabStop(bool tabStop) {
    if (widget())
        widget()->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return *this;
}

bool IBaseSpinButton::isTabStop() const {
    // StrongFocus includes the Tab bit; ClickFocus does not.
    return widget() && (widget()->focusPolicy() & Qt::TabFocus);
}

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* parent)
    : IBaseSpinButton(id, parent) {
    // The base constructor already found the slot; it is looked up again to check its template
    // kind and the NumericOnly style.
    const ControlSlot& slot = slotFor(id, parent);
    if (slot.kind != ControlClass::SpinButton || !(slot.style & spbs::NumericOnly))
        throw std::invalid_argument("control " + std::to_string(id) +
                                    " is not a numeric spin button");
}

INumericSpinButton& INumericSpinButton::setRange(const IRange& range, bool rangeIsLimit) {
    auto* spin = as<SpinField>(widget());
    if (!spin)
        return *this;
    spin->low = range.lowerBound();
    spin->high = range.upperBound();
    if (rangeIsLimit) {
        // The limit becomes the width of the wider bound's text: 1 to 999 gives 3, and -50 to 10
        // also gives 3, counting the sign.
        const auto width = [](long bound) { return std::to_string(bound).size(); };
        spin->limit = static_cast<unsigned long>(std::max(width(spin->low), width(spin->high)));
    }
    return *this;
}

INumericSpinButton& INumericSpinButton::setValue(long value) {
    auto* spin = as<SpinField>(widget());
    // Rewrites only when the text reads another number, so text such as "007" for 7 stays; the
    // value is not checked against the range.
    if (spin && spin->number() != value)
        spin->setText(QString::number(value));
    return *this;
}

long INumericSpinButton::value() const {
    auto* spin = as<SpinField>(widget());
    // An empty field reads 0 through number().
    return spin ? spin->number() : 0;
}
