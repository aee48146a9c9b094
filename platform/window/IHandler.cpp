/*
 * Manages how handlers attach to windows and turns raw events into typed callbacks. Attaching and
 * detaching both go through the window. The destructor detaches the handler from each window it is
 * still on. The dispatchers choose a callback by event id and notification code, and return false
 * for any other event so it travels on.
 */
#include "IHandler.h"

#include "IWindow.h"

#include <algorithm>

IHandler::IHandler() = default;

IHandler::~IHandler() {
    // Copy: detaching edits windows_.
    for (IWindow* window : std::vector<IWindow*>(windows_))
        window->detach(this);
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
    if (window)
        window->attach(this);
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    if (window)
        window->detach(this);
    return *this;
}

IHandler& IHandler::enable(bool enable) {
    enabled_ = enable;
    return *this;
}

bool ICommandHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() == WM_COMMAND) {
        ICommandEvent command(event);
        // this-> is needed because the local named command hides the member function.
        return this->command(command);
    }
    if (event.eventId() == WM_SYSCOMMAND) {
        ICommandEvent command(event);
        return systemCommand(command);
    }
    return false;
}

bool ISelectHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_CONTROL)
        return false;
    IControlEvent control(event);
    // Only the two button notifications are mapped; any other code reports the event as not
    // consumed.
    switch (control.notifyCode()) {
    case BN_CLICKED:
        return selected(control);
    case BN_DBLCLICKED:
        return enter(control);
    default:
        return false;
    }
}
