#include "WindowTimer.h"

#include "TimerRegistry.h"
#include "Toolkit.h"

#include <QTimer>

#include <chrono>
#include <map>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// One window timer. Its expiries are fixed points start + k * interval, so lateness in one never
// shifts the next. Qt's own repeating timer, after a busy spell, counts on from the late expiry
// instead, which would move every later tick.
struct WindowTimerState {
    QTimer* timer = nullptr;
    Clock::time_point due;
    Clock::duration interval{};
};

using Key = std::pair<const void*, unsigned long>;

std::map<Key, WindowTimerState>& timers() {
    static std::map<Key, WindowTimerState> running;
    return running;
}

void deliver(IWindowHandle window, unsigned long id) {
    if (IWindow* target = IWindow::windowWithHandle(window)) {
        IEvent event(target, WM_TIMER, id);
        target->dispatch(event);
    }
}

void arm(WindowTimerState& state, Clock::time_point now) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(state.due - now);
    state.timer->start(std::max(wait, std::chrono::milliseconds(0)));
}

void expired(const Key& key) {
    auto found = timers().find(key);
    if (found == timers().end())
        return;
    WindowTimerState& state = found->second;
    const Clock::time_point now = Clock::now();
    if (now < state.due) { // woken a little early
        arm(state, now);
        return;
    }
    // Expiries that passed while the thread was busy are dropped, not delivered in a burst.
    state.due += state.interval;
    if (state.due <= now)
        state.due += state.interval * ((now - state.due) / state.interval + 1);
    // Armed before delivering: a modal loop inside the handler goes on getting this timer.
    arm(state, now);
    deliver(IWindowHandle{const_cast<void*>(key.first)}, key.second);
}

} // namespace

unsigned long WinStartTimer(IAnchorBlockHandle, IWindowHandle hwnd, unsigned long idTimer,
                            unsigned long timeout) {
    if (!hwnd.value || !IWindow::windowWithHandle(hwnd))
        return 0;
    platform::detail::ensureToolkit();
    const Key key{hwnd.value, idTimer};
    WindowTimerState& state = timers()[key];
    if (!state.timer) {
        state.timer = new QTimer;
        state.timer->setSingleShot(true);
        state.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(state.timer, &QTimer::timeout, [key] { expired(key); });
    }
    state.interval = std::chrono::milliseconds(std::max<unsigned long>(timeout, 1));
    const Clock::time_point now = Clock::now();
    state.due = now + state.interval;
    arm(state, now);
    return idTimer;
}

bool WinStopTimer(IAnchorBlockHandle, IWindowHandle hwnd, unsigned long idTimer) {
    auto found = timers().find(Key{hwnd.value, idTimer});
    if (found == timers().end())
        return false;
    found->second.timer->stop();
    found->second.timer->deleteLater(); // it may be the one whose expiry is running now
    timers().erase(found);
    return true;
}

namespace platform::detail {

void stopTimersOf(IWindowHandle window) {
    for (auto at = timers().begin(); at != timers().end();) {
        if (at->first.first == window.value) {
            at->second.timer->stop();
            at->second.timer->deleteLater();
            at = timers().erase(at);
        } else {
            ++at;
        }
    }
}

bool timerRunning(IWindowHandle window, unsigned long timerId) {
    return timers().count(Key{window.value, timerId}) > 0;
}

void deliverTimer(IWindowHandle window, unsigned long timerId) {
    deliver(window, timerId);
}

} // namespace platform::detail
