#pragma once

// The running window timers, by window: the layer's side of them (WindowTimer.h is the
// program's).

#include "IWindow.h"

namespace platform::detail {

// Stops every timer of a window that goes.
void stopTimersOf(IWindowHandle window);
bool timerRunning(IWindowHandle window, unsigned long timerId);
// Sends the window its timer event now, as an expiry would.
void deliverTimer(IWindowHandle window, unsigned long timerId);

} // namespace platform::detail
