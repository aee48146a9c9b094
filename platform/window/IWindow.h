#pragma once

#include "IEvent.h"
#include "ValueTypes.h"

#include <memory>
#include <vector>

class IHandler;
class IWindow;
class QWidget;

namespace platform::detail {
// The part of a handler (IHandler.h) that windows work with, so windows need not know handlers:
// how an event is offered to it, whether it takes events, and the windows it is attached to.
class HandlerLink {
public:
    // True when the handler consumed the event.
    virtual bool dispatchHandlerEvent(IEvent& event) = 0;
    bool isEnabled() const { return enabled_; }

protected:
    HandlerLink() = default;
    ~HandlerLink() = default;
    bool enabled_ = true;
    std::vector<IWindow*> windows_; // attached to; the windows keep it up to date

private:
    friend class ::IWindow;
};
} // namespace platform::detail

// The window layer's handle of a window: what the timers and the anchor block speak of.
struct IWindowHandle {
    void* value = nullptr;
    bool operator==(const IWindowHandle&) const = default;
};

// A window: a frame or a control. Holds the handlers attached to it and dispatches events to
// them. Does not own the toolkit widget of a control (the frame that loaded it does).
class IWindow {
public:
    virtual ~IWindow();
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    // The desktop: the parent of dialogs.
    static IWindow* desktopWindow();

    IWindowHandle handle() const;
    unsigned long id() const { return id_; }

    // Tells later whether this window still exists: a handler, or a loop run inside one, may
    // destroy the window it was called for. The layer's one way of asking that of a wrapper.
    class Life {
    public:
        bool alive() const { return !token_.expired(); }

    private:
        friend class IWindow;
        explicit Life(std::weak_ptr<const int> token) : token_(std::move(token)) {}
        std::weak_ptr<const int> token_;
    };
    Life life() const { return Life(life_); }

    virtual IWindow& enable(bool enable = true);
    IWindow& disable() { return enable(false); }
    bool isEnabled() const;
    virtual IWindow& setFocus();
    bool hasFocus() const;
    virtual IWindow& show(bool show = true);
    IWindow& hide() { return show(false); }
    bool isVisible() const;
    IWindow& setForegroundColor(const IColor& color);
    IColor foregroundColor() const;

    // Offers the event to the attached handlers, then, if none consumed it, to the window's
    // default processing. Returns true when a handler consumed it.
    bool dispatch(IEvent& event);

    // The window whose handle this is, or null.
    static IWindow* windowWithHandle(IWindowHandle handle);

    // The toolkit widget behind this window; for the layer and its tests only.
    QWidget* widget() const { return widget_; }

protected:
    IWindow();
    // Attaches this wrapper to a widget (which it does not own) with the given id.
    void setWidget(QWidget* widget, unsigned long id);
    // Called for events no handler consumed.
    virtual void defaultProcedure(IEvent& event);

private:
    friend class IHandler;
    using HandlerLink = platform::detail::HandlerLink;
    void attach(HandlerLink* handler);
    void detach(HandlerLink* handler);

    QWidget* widget_ = nullptr;
    unsigned long id_ = 0;
    std::vector<HandlerLink*> handlers_; // most recently attached last
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0); // gone with the window
};
