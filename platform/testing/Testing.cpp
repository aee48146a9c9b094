/*
 * Drives the widgets behind the window layer as a user would, and reads their state back for
 * tests. Input goes through QTest to a top window's native QWindow, activating it first where
 * needed, so focus and shortcuts follow the toolkit's own rules. installHooks plugs testTemplate,
 * offerToHandler and record into the layer's hook table. Each modal run that starts posts a call
 * that hands the front queued handler a Modal wrapping the run's message box or frame dialog.
 * Journal entries are kept only while recording is set.
 */
#include "Testing.h"

#include "ButtonWidgets.h"
#include "ControlFactory.h"
#include "FrameWidget.h"
#include "IFrameWindow.h"
#include "ListBoxWidget.h"
#include "ModalRuns.h"
#include "QtConvert.h"
#include "SpinField.h"
#include "TestHooks.h"
#include "TimerRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace platform::detail;

namespace platform::testing {

namespace {

// Throws std::invalid_argument when the window's widget is not a frame.
FrameWidget* frameWidget(IWindow& frame) {
    FrameWidget* widget = frameOf(frame.widget());
    if (!widget)
        throw std::invalid_argument("not a frame window");
    return widget;
}

// Throws std::invalid_argument naming the id when the frame holds no such control.
const ControlSlot& controlSlot(IWindow& frame, unsigned long id) {
    const ControlSlot* slot = frameWidget(frame)->find(id);
    if (!slot)
        throw std::invalid_argument("no control " + std::to_string(id));
    return *slot;
}

QWindow* nativeWindow(QWidget* top) {
    // Forces the native window into being, so a control can be clicked before its frame is shown.
    top->winId(); // a widget not yet shown has no QWindow without it
    return top->windowHandle();
}

// Shortcuts need an active window; the user would have clicked it or switched to it.
void activate(QWidget* top) {
    // An already active window is left alone, so no activation events are sent again.
    if (QApplication::activeWindow() == top)
        return;
    top->activateWindow();
    QApplication::setActiveWindow(top);
}

// A click goes to the window at the widget's centre, so whatever lies on top there takes it.
void clickWidget(QWidget* widget, bool twice) {
    QWidget* top = widget->window();
    // The point is mapped into the top window's coordinates, since the mouse event goes to the top
    // window and is routed by position from there.
    const QPoint at = widget->mapTo(top, widget->rect().center());
    if (twice)
        QTest::mouseDClick(nativeWindow(top), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(nativeWindow(top), Qt::LeftButton, Qt::NoModifier, at);
}

// Presses keys one after the other, each into the window target gives at that moment.
template <class Target> void typeKeys(const std::string& keys, Target target) {
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keys));
    // An empty sequence means the string could not be parsed, and this throws rather than sending
    // nothing.
    if (sequence.isEmpty())
        throw std::invalid_argument("unknown keys: " + keys);
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination key = sequence[i];
        // target is asked again for each key, so when a key opens or closes a window, the next key
        // goes to whatever window target names at that moment.
        QTest::keyClick(target(), key.key(), key.keyboardModifiers());
    }
}

void sendKeys(QWidget* top, const std::string& keys) {
    activate(top);
    // Every key goes to this frame's window, even when an earlier key moved activation elsewhere.
    typeKeys(keys, [top] { return nativeWindow(top); });
}

std::string kindOf(const ControlSlot& slot) {
    switch (slot.kind) {
    case ControlClass::Button: {
        // The arrays are indexed by the enum's value, so their order has to follow buttonKind's
        // and staticKind's values.
        static constexpr const char* names[] = {"button", "radio", "check"};
        return names[static_cast<int>(buttonKind(slot.style))];
    }
    case ControlClass::Static: {
        static constexpr const char* names[] = {"static", "group", "icon"};
        return names[static_cast<int>(staticKind(slot.style))];
    }
    case ControlClass::ListBox:
        return "list";
    case ControlClass::SpinButton:
        return "spin";
    }
    // A kind outside the cases gives an empty string.
    return {};
}

class FrameModal : public Modal {
public:
    // Forwards click and pressKey to the public input functions, so a dialog is driven exactly
    // like any other frame.
    explicit FrameModal(IFrameWindow* frame) : frame_(frame) {}
    std::string title() const override { return frame_->title(); }
    std::string text() const override { return {}; }
    bool isMessageBox() const override { return false; }
    IFrameWindow* frame() override { return frame_; }
    void click(unsigned long controlId) override { testing::click(*frame_, controlId); }
    void pressKey(const std::string& keys) override { testing::pressKey(*frame_, keys); }

private:
    IFrameWindow* frame_;
};

class BoxModal : public Modal {
public:
    explicit BoxModal(QMessageBox* box) : box_(box) {}
    std::string title() const override { return box_->windowTitle().toStdString(); }
    std::string text() const override { return box_->text().toStdString(); }
    bool isMessageBox() const override { return true; }
    IFrameWindow* frame() override { return nullptr; }
    void click(unsigned long controlId) override {
        // Any id other than DID_OK throws and sends nothing.
        if (controlId != DID_OK)
            throw std::invalid_argument("a message box has only OK");
        clickWidget(box_->button(QMessageBox::Ok), false);
    }
    void pressKey(const std::string& keys) override { sendKeys(box_, keys); }

private:
    QMessageBox* box_;
};

std::map<unsigned long, const DialogTemplate*>& testTemplates() {
    static std::map<unsigned long, const DialogTemplate*> templates;
    return templates;
}

std::deque<std::function<void(Modal&)>>& modalHandlers() {
    static std::deque<std::function<void(Modal&)>> handlers;
    return handlers;
}

// Null sends the frame on to the program's own template.
const DialogTemplate* testTemplate(unsigned long id) {
    auto found = testTemplates().find(id);
    return found != testTemplates().end() ? found->second : nullptr;
}

void offerToHandler(const ModalRun& run) {
    // With no handler queued nothing is posted, so a handler queued later waits for the next modal
    // run.
    if (modalHandlers().empty())
        return;
    // Posted, so the handler runs inside the run's loop, once it has started.
    QMetaObject::invokeMethod(
        qApp,
        [serial = run.serial] {
            // The serial is looked up again because the run may have ended before the posted call
            // arrives. In that case the handler stays queued for the next run.
            const ModalRun* running = modalRunInProgress(serial);
            if (!running || !running->window || modalHandlers().empty())
                return;
            auto* box = qobject_cast<QMessageBox*>(running->window.data());
            FrameWidget* frame = box ? nullptr : frameOf(running->window);
            auto* wrapper = frame ? dynamic_cast<IFrameWindow*>(frame->wrapper) : nullptr;
            // A window that is neither a message box nor a frame with an IFrameWindow wrapper is
            // skipped, and the handler stays queued.
            if (!box && !wrapper)
                return;
            // The handler is removed before it is called, so a nested modal run it starts is
            // offered to the next handler in the queue.
            auto handler = std::move(modalHandlers().front());
            modalHandlers().pop_front();
            if (box) {
                // The wrapper lives on the stack only for the handler's call.
                BoxModal modal(box);
                handler(modal);
            } else {
                FrameModal modal(wrapper);
                handler(modal);
            }
        },
        Qt::QueuedConnection);
}

bool recording = false;
std::vector<std::string> entries;

// Outside recording nothing is kept, and the false result tells the caller to go on as it would
// without a test.
bool record(const std::string& entry) {
    if (recording)
        entries.push_back(entry);
    return recording;
}

// May be called any number of times. Once installed, the hooks stay in place, and record then only
// answers to the recording flag.
void installHooks() {
    testHooks().dialogTemplate = testTemplate;
    testHooks().modalRunStarted = offerToHandler;
    testHooks().record = record;
}

} // namespace

void click(IWindow& frame, unsigned long controlId) {
    clickWidget(controlSlot(frame, controlId).widget, false);
}

void doubleClick(IWindow& frame, unsigned long controlId) {
    clickWidget(controlSlot(frame, controlId).widget, true);
}

void pressKey(IWindow& frame, const std::string& keys) {
    sendKeys(frameWidget(frame), keys);
}

void pressKeyOnKeyboard(const std::string& keys) {
    typeKeys(keys, [&keys] {
        QWindow* active = QGuiApplication::focusWindow();
        if (!active)
            throw std::logic_error("no window is active to take " + keys);
        return active;
    });
}

void typeText(IWindow& frame, unsigned long controlId, const std::string& text) {
    QWidget* control = controlSlot(frame, controlId).widget;
    QWidget* top = control->window();
    activate(top);
    // Focus moves to the control, then Ctrl+A selects everything and Backspace clears it before
    // each byte of text is typed as a separate key.
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(nativeWindow(top), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nativeWindow(top), Qt::Key_Backspace);
    for (char c : text)
        QTest::keyClick(nativeWindow(top), c);
}

void processEvents() {
    // The middle step delivers deferred deletions, which processEvents leaves alone. The last pass
    // then handles events that those deletions raise.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void closeByWindowManager(IWindow& frame) {
    // Sends a real close event, so the frame's own handling can still refuse the close.
    frameWidget(frame)->close();
}

void activateByWindowManager(IWindow& frame) {
    // Activation goes through the platform rather than being set directly, and processEvents then
    // delivers the events it causes.
    nativeWindow(frameWidget(frame))->requestActivate();
    QCoreApplication::processEvents();
}

ControlView view(IWindow& frame, unsigned long controlId) {
    const ControlSlot& slot = controlSlot(frame, controlId);
    QWidget* widget = slot.widget;
    ControlView result{};
    result.kind = kindOf(slot);
    result.enabled = widget->isEnabled();
    // Visible relative to the frame, so controls of a frame not yet shown still report whether
    // they would appear.
    result.visible = widget->isVisibleTo(widget->window());
    result.foreground = foregroundOf(widget);
    const QRect rect = widget->geometry();
    result.x = rect.x();
    result.y = rect.y();
    result.width = rect.width();
    result.height = rect.height();
    // The first cast that matches decides where the text comes from. A label's text is taken raw,
    // while button and group titles go through shownText.
    if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
        result.text = shownText(button->text());
        result.checked = button->isChecked();
    } else if (auto* label = dynamic_cast<QLabel*>(widget)) {
        result.text = label->text().toStdString();
    } else if (auto* box = dynamic_cast<QGroupBox*>(widget)) {
        result.text = shownText(box->title());
    } else if (auto* spin = dynamic_cast<SpinField*>(widget)) {
        result.text = spin->text().toStdString();
    } else if (auto* list = dynamic_cast<ListBox*>(widget)) {
        result.items.reserve(list->lines->size());
        for (std::size_t i = 0; i < list->lines->size(); ++i)
            result.items.emplace_back(list->lines->line(i));
    }
    // Checked apart from the chain above, for any widget that also derives from ButtonState.
    if (auto* state = dynamic_cast<ButtonState*>(widget))
        result.highlighted = state->highlighted;
    return result;
}

std::vector<unsigned long> childIds(IWindow& frame) {
    // The toolkit's own focus chain, so this is the order Tab really takes.
    FrameWidget* top = frameWidget(frame);
    std::vector<unsigned long> ids;
    // Follows the focus chain from the frame until it comes back round to the frame. Widgets
    // without a slot are skipped, and a slot already listed is not added again.
    for (QWidget* widget = top->nextInFocusChain(); widget && widget != top;
         widget = widget->nextInFocusChain())
        if (const ControlSlot* slot = top->slotOf(widget))
            if (std::find(ids.begin(), ids.end(), slot->id) == ids.end())
                ids.push_back(slot->id);
    return ids;
}

unsigned long focusedControlId(IWindow& frame) {
    FrameWidget* top = frameWidget(frame);
    // No focus widget, or focus on a widget outside any slot, gives 0.
    const ControlSlot* slot = top->slotOf(top->focusWidget());
    return slot ? slot->id : 0;
}

FrameView frameView(IWindow& frame) {
    FrameWidget* top = frameWidget(frame);
    FrameView result{};
    result.title = top->windowTitle().toStdString();
    result.width = top->width();
    result.height = top->height();
    result.visible = top->isVisible();
    // False both when the program disabled the frame and while it owns a modal run.
    result.enabled = !inputBlocked(top);
    // A frame counts as fixed in size only when its minimum size equals its maximum.
    result.fixedSize = top->minimumSize() == top->maximumSize();
    result.minimiseButton = top->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
    result.inWindowList = top->inWindowList;
    return result;
}

void startJournal() {
    installHooks();
    recording = true;
    // Entries from an earlier journal are dropped, so the journal starts empty.
    entries.clear();
}

void stopJournal() {
    recording = false;
    entries.clear();
}

std::vector<std::string> takeJournal() {
    // Leaves the journal empty while recording goes on.
    return std::exchange(entries, {});
}

bool expireTimer(IWindow& window, unsigned long timerId) {
    // Returns false without delivering anything when the timer is not running.
    if (!timerRunning(window, timerId))
        return false;
    deliverTimer(window.handle(), timerId);
    return true;
}

bool timerRunning(IWindow& window, unsigned long timerId) {
    return detail::timerRunning(window.handle(), timerId);
}

void whenModal(std::function<void(Modal&)> handler) {
    installHooks();
    // Added at the back; offerToHandler takes handlers from the front.
    modalHandlers().push_back(std::move(handler));
}

int pendingModalHandlers() {
    return static_cast<int>(modalHandlers().size());
}

void dropModalHandlers() {
    modalHandlers().clear();
}

void provideDialogTemplate(unsigned long id, const DialogTemplate* dialog) {
    installHooks();
    // A null template erases the id, so frames go back to the program's own template.
    if (dialog)
        testTemplates()[id] = dialog;
    else
        testTemplates().erase(id);
}

} // namespace platform::testing
