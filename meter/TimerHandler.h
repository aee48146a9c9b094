#pragma once

#include "IHandler.h"
#include "ValueTypes.h"

#include <cstdint>

// Runs one window timer for the window it is attached to and turns that timer's events into
// timerExpired. Does not: stop its timer when destroyed (the handler base only detaches it), keep
// a pointer to the window, or guard against a timer event arriving inside timerExpired.
class TimerHandler : public IHandler {
public:
    TimerHandler();
    ~TimerHandler() override;

    // Starts the timer for window, then attaches to it.
    TimerHandler& handleEventsFor(IWindow* window) override;
    // Stops the timer, then detaches from window.
    TimerHandler& stopHandlingEventsFor(IWindow* window) override;
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    // One expiry of the timer; true when consumed. This one consumes nothing.
    virtual IBase::Boolean timerExpired(IEvent& event);

    std::uint32_t timerId;
};

// The meter window's one-second timer: each expiry is one tick of the window it was sent to.
// Does not: count, or read the clock.
class MeterTimer : public TimerHandler {
public:
    MeterTimer();
    ~MeterTimer() override;

protected:
    // Defined in MeterWindow.cpp, beside the tick it calls.
    IBase::Boolean timerExpired(IEvent& event) override;
};
