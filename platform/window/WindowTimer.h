#pragma once

#include "IApplication.h"
#include "IWindow.h"

// Window timers: about every timeout milliseconds the window is sent WM_TIMER with the timer id
// as parameter 1, at fixed intervals from the start (no drift). When the thread is busy past an
// interval the missed expiries are dropped, not delivered later in a burst. Starting a running
// timer again restarts it. Returns the timer id, or 0 on failure.
unsigned long WinStartTimer(IAnchorBlockHandle hab, IWindowHandle hwnd, unsigned long idTimer,
                            unsigned long timeout);
// Returns false when no such timer runs.
bool WinStopTimer(IAnchorBlockHandle hab, IWindowHandle hwnd, unsigned long idTimer);
