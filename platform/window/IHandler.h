#pragma once

#include "IEvent.h"
#include "IWindow.h"

// A handler is offered the events of the windows it is attached to. Each event of a window goes
// to its handlers, the most recently attached first, until one returns true; a consumed event
// reaches neither later handlers nor the window's default processing. Destroying a handler
// detaches it from every window it is still attached to.
class IHandler : public platform::detail::HandlerLink {
public:
    IHandler();
    virtual ~IHandler();
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;

    virtual IHandler& handleEventsFor(IWindow* window);
    virtual IHandler& stopHandlingEventsFor(IWindow* window);

    IHandler& enable(bool enable = true);
    IHandler& disable() { return enable(false); }

    // Called by IWindow::dispatch for each event; true when consumed.
    bool dispatchHandlerEvent(IEvent& event) override = 0;
};

// Turns command events (WM_COMMAND) into command() and system commands into systemCommand().
class ICommandHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool command(ICommandEvent&) { return false; }
    virtual bool systemCommand(ICommandEvent&) { return false; }
};

// Turns the select notification of buttons into selected(), the enter notification (a double
// click) into enter(), which passes it on to selected().
class ISelectHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool enter(IControlEvent& event) { return selected(event); }
    virtual bool selected(IControlEvent&) { return false; }
};
