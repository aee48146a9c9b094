/*
 * Starts one window timer with a fixed id and a one-second interval when attached to a window, and
 * stops it when detached. Dispatch passes on every event except WM_TIMER messages carrying that
 * id, which go to timerExpired. The base timerExpired consumes nothing, so an unconsumed tick
 * stays open to the window's other handlers.
 */
#include "TimerHandler.h"

#include "IApplication.h"
#include "IWindow.h"
#include "WindowTimer.h"

// The period between expiries, in milliseconds, for every TimerHandler.
constexpr std::uint32_t TimerIntervalMs = 1000;

// Stays 0 until handleEventsFor runs.
TimerHandler::TimerHandler() : timerId(0) {}

TimerHandler::~TimerHandler() = default;

TimerHandler& TimerHandler::handleEventsFor(IWindow* window) {
    // Stop and dispatch compare against this value, so it is set before the timer starts.
    timerId = 1;
    const IAnchorBlockHandle anchorBlock = IThread::current().anchorBlock();
    const IWindowHandle handle = window->handle();
    // Started before attaching: both run within one command, so no expiry falls in between.
    WinStartTimer(anchorBlock, handle, timerId, TimerIntervalMs);
    IHandler::handleEventsFor(window);
    return *this;
}

TimerHandler& TimerHandler::stopHandlingEventsFor(IWindow* window) {
    const IAnchorBlockHandle anchorBlock = IThread::current().anchorBlock();
    const IWindowHandle handle = window->handle();
    // timerId keeps its value after this, so a later handleEventsFor sets it again.
    WinStopTimer(anchorBlock, handle, timerId);
    IHandler::stopHandlingEventsFor(window);
    return *this;
}

bool TimerHandler::dispatchHandlerEvent(IEvent& event) {
    // false leaves the event to the window's other handlers.
    if (event.eventId() != WM_TIMER)
        return false;
    // Other timers of the same window pass on.
    if (static_cast<std::uint32_t>(event.parameter1()) != timerId)
        return false;
    return timerExpired(event);
}

IBase::Boolean TimerHandler::timerExpired(IEvent&) {
    return false;
}

MeterTimer::MeterTimer() = default;

MeterTimer::~MeterTimer() = default;
