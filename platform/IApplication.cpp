#include "IApplication.h"

#include "IFrameWindow.h"
#include "TestHooks.h"
#include "Widgets_p.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// Mnemonic letters are always underlined, not only while Alt is held.
class MnemonicStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_UnderlineShortcut)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

struct Gate {
    int modalRuns = 0;
    bool disabled = false;
};

std::unordered_map<const QWidget*, Gate>& gates() {
    static std::unordered_map<const QWidget*, Gate> windows;
    return windows;
}

std::vector<platform::detail::ModalRun*>& modalRuns() {
    static std::vector<platform::detail::ModalRun*> runs;
    return runs;
}

QWidget* windowOfRun(const platform::detail::ModalRun& run) {
    if (run.box)
        return run.box;
    return run.frame ? run.frame->widget() : nullptr;
}

bool heldByModalRun(const QWidget* window) {
    auto found = gates().find(window);
    return found != gates().end() && found->second.modalRuns > 0;
}

bool handOverPending = false;

// A window that a modal run holds, activated by the window manager (a title-bar click, Alt+Tab),
// hands the activation on to the innermost modal window, as toolkits do with their own modal
// dialogs: the keys then reach the dialog rather than the gate. Queued, so the activation in
// progress ends first; one hand-over serves every activation that arrives before it runs, and
// it goes only to a window no run holds, so no two windows toss it to and fro.
void handOverActivation(QWidget* window) {
    if (handOverPending || !heldByModalRun(window))
        return;
    handOverPending = true;
    QMetaObject::invokeMethod(
        qApp,
        [held = QPointer<QWidget>(window)] {
            handOverPending = false;
            if (!held || QApplication::activeWindow() != held || !heldByModalRun(held) ||
                modalRuns().empty())
                return;
            QWidget* modal = windowOfRun(*modalRuns().back());
            if (modal && modal->isVisible() && !heldByModalRun(modal))
                platform::detail::bringForward(modal);
        },
        Qt::QueuedConnection);
}

// Holds back the input of windows that are disabled or own a modal run.
class InputGate : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
                handOverActivation(static_cast<QWidget*>(object));
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            break;
        default:
            return false;
        }
        if (!object->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(object)->window();
        if (!platform::detail::inputBlocked(window))
            return false;
        // A click on a blocked window brings the innermost modal window forward.
        if (event->type() == QEvent::MouseButtonPress && !modalRuns().empty())
            if (QWidget* modal = windowOfRun(*modalRuns().back()))
                platform::detail::bringForward(modal);
        return true;
    }
};

QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// While the toolkit starts, Qt's messages are held back: a machine without a display gets one
// clear line instead of Qt's several and its abort.
void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    QString reason;
    for (const HeldMessage& held : heldMessages)
        if (held.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
            reason = held.text;
            break;
        }
    if (reason.isEmpty())
        reason = message.section(QLatin1Char('\n'), 0, 0);
    std::fprintf(stderr, "%s: cannot open a display: %s\n", program_invocation_short_name,
                 reason.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    _exit(1);
}

// The offscreen platform, on which the tests run, reports each request it cannot carry out
// (raise, size hints); those lines say nothing about the program.
void offscreenHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler) // Qt hands out its default handler rather than null
        previousHandler(type, context, message);
}

bool loopRunning = false;

} // namespace

namespace platform {

void ensureToolkit() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zelvano";
    static char* argv[] = {name, nullptr};
    previousHandler = qInstallMessageHandler(startupHandler);
    new QApplication(argc, argv); // lives as long as the process
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category);
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qInstallMessageHandler(offscreenHandler);

    QApplication::setQuitOnLastWindowClosed(false); // the main window's Close ends the loop
    QApplication::setStyle(new MnemonicStyle);
    qApp->installEventFilter(new InputGate);
}

} // namespace platform

IApplication& IApplication::current() {
    static IApplication application;
    return application;
}

void IApplication::run() {
    platform::ensureToolkit();
    loopRunning = true;
    QApplication::exec();
    loopRunning = false;
}

ICurrentThread& IThread::current() {
    static ICurrentThread thread;
    return thread;
}

namespace platform::detail {

void quitApplication() {
    // Outside the application's loop (a test) there is nothing to end.
    if (!loopRunning)
        return;
    QCoreApplication::exit(0); // ends the modal loops inside it as well
}

namespace {

Gate* gateOf(QWidget* window) {
    auto [at, added] = gates().try_emplace(window);
    if (added)
        QObject::connect(window, &QObject::destroyed, [window] { gates().erase(window); });
    return &at->second;
}

} // namespace

void blockInput(QWidget* window) {
    if (window)
        ++gateOf(window)->modalRuns;
}

void unblockInput(QWidget* window) {
    if (!window)
        return;
    auto found = gates().find(window);
    if (found != gates().end() && found->second.modalRuns > 0)
        --found->second.modalRuns;
}

void setDisabledByProgram(QWidget* window, bool disabled) {
    if (window)
        gateOf(window)->disabled = disabled;
}

bool inputBlocked(const QWidget* window) {
    auto found = gates().find(window);
    return found != gates().end() && (found->second.disabled || found->second.modalRuns > 0);
}

void beginModalRun(ModalRun& run, QWidget* owner) {
    run.ownerFocus = owner ? owner->focusWidget() : nullptr;
    blockInput(owner);
    modalRuns().push_back(&run);
    if (auto started = testHooks().modalRunStarted)
        started(run);
}

void endModalRun(ModalRun& run, QWidget* owner) {
    *run.active = false;
    std::erase(modalRuns(), &run);
    unblockInput(owner);
    if (owner) {
        QWidget* focus = run.ownerFocus;
        if (focus && focus != owner->focusWidget() && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
        if (auto* frame = dynamic_cast<FrameWidget*>(owner))
            frame->restoreFocus();
    }
    // The input goes back to the innermost run still open, else to the owner.
    QWidget* next = modalRuns().empty() ? owner : windowOfRun(*modalRuns().back());
    if (next && next->isVisible())
        bringForward(next);
}

void bringForward(QWidget* window) {
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (canRaise)
        window->raise();
    window->activateWindow();
}

} // namespace platform::detail
