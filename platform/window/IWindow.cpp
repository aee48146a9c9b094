/*
 * Wraps a toolkit widget in an IWindow and offers events to the handlers attached to it. A
 * file-local registry maps each widget to its wrappers, so windowWithHandle can turn a handle back
 * into the newest wrapper. setWidget enters a wrapper in the registry, and either the widget's
 * destroyed signal or the wrapper's destructor takes it out again. Windows and handlers keep links
 * to each other in both directions through attach and detach, and the destructor clears the
 * handler side. Each Life holds a weak copy of a shared token, which lets dispatch and the
 * destroyed callback notice when the wrapper itself went away in the middle of a call.
 */
#include "IWindow.h"

#include "ModalRuns.h"
#include "QtConvert.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

namespace {

// Toolkit widget -> the wrappers made for it, the newest last.
std::unordered_map<const QWidget*, std::vector<IWindow*>>& registry() {
    static std::unordered_map<const QWidget*, std::vector<IWindow*>> windows;
    return windows;
}

void unregister(const QWidget* widget, IWindow* window) {
    auto found = registry().find(widget);
    if (found == registry().end())
        return;
    // A widget may have several wrappers, and only this one is removed. The entry goes once none
    // is left, so windowWithHandle never calls back() on an empty vector.
    std::erase(found->second, window);
    if (found->second.empty())
        registry().erase(found);
}

class DesktopWindow : public IWindow {};

} // namespace

IWindow::IWindow() = default;

IWindow::~IWindow() {
    // Resetting the token first makes every Life taken from this window report dead, so a dispatch
    // or destroyed callback still on the stack stops touching the wrapper.
    life_.reset();
    for (HandlerLink* handler : handlers_)
        std::erase(handler->windows_, this);
    if (widget_)
        unregister(widget_, this);
}

// Built on the first call and never given a widget, so its handle is null and every widget
// operation on it does nothing.
IWindow* IWindow::desktopWindow() {
    static DesktopWindow desktop;
    return &desktop;
}

void IWindow::setWidget(QWidget* widget, unsigned long id) {
    if (widget_)
        unregister(widget_, this);
    widget_ = widget;
    id_ = id;
    if (!widget)
        return;
    registry()[widget].push_back(this);
    // A wrapper may outlive its control (the frame went first): it then does nothing.
    QObject::connect(widget, &QObject::destroyed, [this, life = life(), widget] {
        // The widget_ != widget test ignores a connection left over from an earlier setWidget
        // whose widget this wrapper no longer holds.
        if (!life.alive() || widget_ != widget)
            return;
        unregister(widget, this);
        widget_ = nullptr;
    });
}

IWindowHandle IWindow::handle() const {
    return IWindowHandle{widget_};
}

IWindow* IWindow::windowWithHandle(IWindowHandle handle) {
    auto found = registry().find(static_cast<const QWidget*>(handle.value));
    return found == registry().end() ? nullptr : found->second.back();
}

IWindow& IWindow::enable(bool enable) {
    if (!widget_)
        return *this;
    // A disabled frame keeps its controls' looks (no greying while a dialog is open): only its
    // input is held back.
    if (widget_->isWindow())
        platform::detail::setDisabledByProgram(widget_, !enable);
    else
        widget_->setEnabled(enable);
    return *this;
}

bool IWindow::isEnabled() const {
    if (!widget_)
        return false;
    if (widget_->isWindow())
        return !platform::detail::inputBlocked(widget_);
    return widget_->isEnabled();
}

IWindow& IWindow::setFocus() {
    if (!widget_)
        return *this;
    widget_->setFocus(Qt::OtherFocusReason);
    if (widget_->window()->isVisible())
        widget_->window()->activateWindow();
    return *this;
}

bool IWindow::hasFocus() const {
    if (!widget_)
        return false;
    if (widget_->isWindow())
        return widget_->isActiveWindow();
    QWidget* focus = widget_->window()->focusWidget();
    return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

IWindow& IWindow::show(bool show) {
    if (widget_)
        widget_->setVisible(show);
    return *this;
}

bool IWindow::isVisible() const {
    return widget_ && widget_->isVisible();
}

IWindow& IWindow::setForegroundColor(const IColor& color) {
    if (!widget_)
        return *this;
    const QColor qcolor = platform::detail::toQColor(color);
    QPalette palette = widget_->palette();
    // All three text roles are set, so plain text, edit text and button captions all take the
    // colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, qcolor);
    widget_->setPalette(palette);
    return *this;
}

IColor IWindow::foregroundColor() const {
    return widget_ ? platform::detail::foregroundOf(widget_) : IColor(IColor::black);
}

bool IWindow::dispatch(IEvent& event) {
    const Life life = this->life();
    // Handlers may attach, detach or be destroyed while one of them runs.
    const std::vector<HandlerLink*> newestFirst(handlers_.rbegin(), handlers_.rend());
    // Example: with handlers attached A then B, B is offered the event first. If B detaches A, the
    // find check skips A. If B destroys the window, the loop returns true without touching any
    // member.
    for (HandlerLink* handler : newestFirst) {
        if (!life.alive())
            return true;
        if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
            continue;
        if (handler->isEnabled() && handler->dispatchHandlerEvent(event))
            return true;
    }
    // Default processing runs only when no handler consumed the event and the window still exists;
    // the result stays false either way.
    if (life.alive())
        defaultProcedure(event);
    return false;
}

void IWindow::defaultProcedure(IEvent&) {}

void IWindow::attach(HandlerLink* handler) {
    // Attaching again makes the handler the newest; it is never offered an event twice.
    std::erase(handlers_, handler);
    handlers_.push_back(handler);
    if (std::find(handler->windows_.begin(), handler->windows_.end(), this) ==
        handler->windows_.end())
        handler->windows_.push_back(this);
}

void IWindow::detach(HandlerLink* handler) {
    std::erase(handlers_, handler);
    std::erase(handler->windows_, this);
}
