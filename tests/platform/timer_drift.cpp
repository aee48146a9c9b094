// Counts the WM_TIMER events of a 1000 ms window timer over a stretch of real time.
//   timer_drift SECONDS [BUSY_MS]
// With BUSY_MS the handler of the fifth event keeps the thread busy that long, to show that the
// expiries missed meanwhile are dropped and the later ones keep their phase.
#include "IApplication.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "WindowTimer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

class Counter : public IHandler {
public:
    Counter(Clock::time_point start, long busyMs) : start_(start), busyMs_(busyMs) {}
    bool dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() != WM_TIMER || event.parameter1() != 1)
            return false;
        ++count;
        const auto at = std::chrono::duration<double>(Clock::now() - start_).count();
        // Phase: how far past its whole second this expiry came; the one delivered late after
        // the busy spell is late by design.
        const double late = (at - static_cast<long>(at)) * 1000;
        if (late > worstLateMs && !(busyMs_ > 0 && count == 6))
            worstLateMs = late;
        if (count == 5 && busyMs_ > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(busyMs_));
        return true;
    }
    long count = 0;
    double worstLateMs = 0;

private:
    Clock::time_point start_;
    long busyMs_;
};

class Stopper : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() != WM_TIMER || event.parameter1() != 2)
            return false;
        static_cast<IFrameWindow*>(event.window())->close();
        return true;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 3600;
    const long busyMs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    IFrameWindow frame(0, IFrameWindow::noDialogResource);
    const Clock::time_point start = Clock::now();
    Counter counter(start, busyMs);
    Stopper stopper;
    counter.handleEventsFor(&frame);
    stopper.handleEventsFor(&frame);
    WinStartTimer(IThread::current().anchorBlock(), frame.handle(), 1, 1000);
    // Half a second past the last expiry, so the count does not hinge on which comes first.
    WinStartTimer(IThread::current().anchorBlock(), frame.handle(), 2,
                  static_cast<unsigned long>(seconds * 1000 + 500));
    IApplication::current().run();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("seconds %.3f events %ld expected %ld latest-phase-ms %.1f\n", elapsed,
                counter.count, seconds, counter.worstLateMs);
    return 0;
}
