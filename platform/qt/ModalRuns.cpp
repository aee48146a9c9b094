#include "ModalRuns.h"

#include "TestHooks.h"

#include <QApplication>
#include <QEvent>

#include <unordered_map>
#include <vector>

namespace platform::detail {

namespace {

struct Gate {
    int modalRuns = 0;
    bool disabled = false;
};

std::unordered_map<const QWidget*, Gate>& gates() {
    static std::unordered_map<const QWidget*, Gate> windows;
    return windows;
}

std::vector<ModalRun*>& modalRuns() {
    static std::vector<ModalRun*> runs;
    return runs;
}

Gate* gateOf(QWidget* window) {
    auto [at, added] = gates().try_emplace(window);
    if (added)
        QObject::connect(window, &QObject::destroyed, [window] { gates().erase(window); });
    return &at->second;
}

// The window of the innermost run, or null.
QWidget* innermostModalWindow() {
    return modalRuns().empty() ? nullptr : modalRuns().back()->window.data();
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
            if (!held || QApplication::activeWindow() != held || !heldByModalRun(held))
                return;
            QWidget* modal = innermostModalWindow();
            if (modal && modal->isVisible() && !heldByModalRun(modal))
                bringForward(modal);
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
        if (!inputBlocked(window))
            return false;
        // A click on a blocked window brings the innermost modal window forward.
        if (event->type() == QEvent::MouseButtonPress)
            if (QWidget* modal = innermostModalWindow())
                bringForward(modal);
        return true;
    }
};

} // namespace

QObject* newInputGate() {
    return new InputGate;
}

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

namespace {

void beginModalRun(ModalRun& run, QWidget* owner) {
    static std::uint64_t serials = 0;
    run.serial = ++serials;
    run.ownerFocus = owner ? owner->focusWidget() : nullptr;
    blockInput(owner);
    modalRuns().push_back(&run);
    if (auto started = testHooks().modalRunStarted)
        started(run);
}

void endModalRun(ModalRun& run, QWidget* owner) {
    std::erase(modalRuns(), &run);
    unblockInput(owner);
    if (owner) {
        QWidget* focus = run.ownerFocus;
        if (focus && focus != owner->focusWidget() && focus->isEnabled())
            focus->setFocus(Qt::OtherFocusReason);
        if (auto* keeper = dynamic_cast<FocusKeeper*>(owner))
            keeper->restoreFocus();
    }
    // The input goes back to the innermost run still open, else to the owner.
    QWidget* next = modalRuns().empty() ? owner : innermostModalWindow();
    if (next && next->isVisible())
        bringForward(next);
}

} // namespace

void runModally(QWidget* window, QWidget* owner, QEventLoop& loop) {
    const QPointer<QWidget> guardedOwner(owner);
    window->show();
    bringForward(window);
    ModalRun run;
    run.window = window;
    beginModalRun(run, guardedOwner);
    loop.exec();
    endModalRun(run, guardedOwner);
}

const ModalRun* modalRunInProgress(std::uint64_t serial) {
    for (const ModalRun* run : modalRuns())
        if (run->serial == serial)
            return run;
    return nullptr;
}

void bringForward(QWidget* window) {
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (canRaise)
        window->raise();
    window->activateWindow();
}

} // namespace platform::detail
