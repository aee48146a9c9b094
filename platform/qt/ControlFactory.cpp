/*
 * Turns one template item into a Qt widget inside its frame. createControl converts the item's
 * dialog units to pixels, picks a builder from the item's class and style bits, then sets focus,
 * geometry, enabled and visible state from the window style. Button and static builders choose
 * their widget through buttonKind and staticKind. Item text passes through mnemonicText so that
 * "~" marks the mnemonic, while shownText and groupTitle reverse it or keep '&' literal. The icon
 * builder may resize the rectangle before it is applied.
 */
#include "ControlFactory.h"

#include "ButtonWidgets.h"
#include "FrameWidget.h"
#include "ListBoxWidget.h"
#include "QtConvert.h"
#include "SpinField.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace platform::detail {

namespace {

// Center wins over Right and Left is the default; for the vertical, VCenter wins over Bottom and
// Top is the default, so a style carrying both Center and Right is centred.
Qt::Alignment staticAlignment(std::uint32_t style) {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (style & StaticStyle::Center)
        alignment = Qt::AlignHCenter;
    else if (style & StaticStyle::Right)
        alignment = Qt::AlignRight;
    if (style & StaticStyle::VCenter)
        alignment |= Qt::AlignVCenter;
    else if (style & StaticStyle::Bottom)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    return alignment;
}

// A static icon item names its icon as 0xFF and the id, low byte first.
unsigned long iconIdOf(std::string_view text) {
    // Bytes 1 and 2 form the id, so "\xFF\x34\x12" names icon 0x1234; shorter text or another
    // first byte gives 0.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xFF)
        return static_cast<unsigned char>(text[1]) | static_cast<unsigned char>(text[2]) << 8;
    return 0;
}

QWidget* createButton(FrameWidget* frame, const ControlTemplate& control) {
    // The whole kind field is compared, so a kind is automatic only on an exact match.
    const std::uint32_t kind = control.style & ButtonStyle::KindMask;
    // A click changes the state itself only for the automatic kinds.
    const bool automatic = kind == ButtonStyle::AutoCheckBox ||
                           kind == ButtonStyle::AutoThreeState ||
                           kind == ButtonStyle::AutoRadioButton;
    QAbstractButton* button = nullptr;
    // Each of the three ButtonKind values assigns button before the setText below.
    switch (buttonKind(control.style)) {
    case ButtonKind::Check: {
        auto* box = new CheckBox(frame, control.id, automatic);
        // Both three-state kinds, automatic or not, get the third state.
        box->setTristate(kind == ButtonStyle::ThreeState || kind == ButtonStyle::AutoThreeState);
        button = box;
        break;
    }
    case ButtonKind::Radio:
        button = new RadioButton(frame, control.id, automatic);
        break;
    case ButtonKind::Push:
        button = new PushButton(frame, control.id);
        break;
    }
    // "~Save & Exit" becomes "&Save && Exit": S is the mnemonic and the '&' is shown as it is.
    button->setText(mnemonicText(control.text));
    return button;
}

// The rectangle may change: an icon item takes the icon's size.
QWidget* createStatic(FrameWidget* frame, const ControlTemplate& control, QRect& rect) {
    QWidget* widget = nullptr;
    switch (staticKind(control.style)) {
    case StaticKind::GroupBox: {
        auto* box = new QGroupBox(frame);
        box->setTitle(groupTitle(toQString(control.text)));
        widget = box;
        break;
    }
    case StaticKind::Icon: {
        auto* label = new QLabel(frame);
        // When no icon is found the label stays empty and the rectangle stays as the template gave
        // it.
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
    case StaticKind::Text: {
        auto* label = new QLabel(frame);
        // Plain text, so markup in the template text is shown and not interpreted.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(staticAlignment(control.style));
        label->setWordWrap(control.style & StaticStyle::WordBreak);
        label->setText(toQString(control.text));
        widget = label;
        break;
    }
    }
    // Statics never take a click from the controls they frame or label.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace

ButtonKind buttonKind(std::uint32_t style) {
    // Any kind that is neither a radio nor a check box, unknown values included, becomes a push
    // button.
    switch (style & ButtonStyle::KindMask) {
    case ButtonStyle::RadioButton:
    case ButtonStyle::AutoRadioButton:
        return ButtonKind::Radio;
    case ButtonStyle::CheckBox:
    case ButtonStyle::AutoCheckBox:
    case ButtonStyle::ThreeState:
    case ButtonStyle::AutoThreeState:
        return ButtonKind::Check;
    default:
        return ButtonKind::Push;
    }
}

StaticKind staticKind(std::uint32_t style) {
    // Any kind other than a group box or an icon, unknown values included, becomes a text label.
    switch (style & StaticStyle::KindMask) {
    case StaticStyle::GroupBox:
        return StaticKind::GroupBox;
    case StaticStyle::Icon:
        return StaticKind::Icon;
    default:
        return StaticKind::Text;
    }
}

QString mnemonicText(std::string_view text) {
    const QString source = toQString(text);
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

std::string shownText(const QString& text) {
    QString result;
    // Each '&' is skipped and the character after it kept, so "&Save && Exit" shows "Save & Exit";
    // a lone '&' at the end is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        result += text[i];
    }
    return result.toStdString();
}

QString groupTitle(QString text) {
    // The replacement works on the copy taken by value, so the caller's string is unchanged.
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

QWidget* createControl(FrameWidget* frame, const ControlTemplate& control, short frameCy) {
    QWidget* widget = nullptr;
    const std::uint32_t style = control.style;
    // The template's y counts up from the frame's bottom; pixelRect flips it with frameCy into
    // Qt's top-down pixels.
    QRect rect = pixelRect(control.x, control.y, control.cx, control.cy, frameCy);
    switch (control.kind) {
    case ControlClass::Button:
        widget = createButton(frame, control);
        break;
    case ControlClass::Static:
        widget = createStatic(frame, control, rect);
        break;
    case ControlClass::ListBox:
        // The HorzScroll bit is passed as a bool, so any nonzero result turns it on.
        widget = new ListBox(frame, style & ListBoxStyle::HorzScroll);
        break;
    case ControlClass::SpinButton: {
        auto* spin = new SpinField(frame);
        spin->setText(toQString(control.text));
        widget = spin;
        break;
    }
    }
    // Statics take no focus at all; other controls take it by Tab only when the template says.
    if (control.kind == ControlClass::Static)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        setTabStop(widget, style & WindowStyle::TabStop);
    // The geometry is set after the builder ran, so an icon's resized rectangle is the one used.
    widget->setGeometry(rect);
    widget->setEnabled(!(style & WindowStyle::Disabled));
    widget->setVisible(style & WindowStyle::Visible);
    if (control.kind == ControlClass::Static && staticKind(style) == StaticKind::GroupBox)
        widget->lower(); // below the controls it frames, whatever the template order
    return widget;
}

} // namespace platform::detail
