/*
 * Tests the TimerHandler life cycle on a plain frame window. Attaching starts timer 1, and only a
 * WM_TIMER event carrying id 1 reaches the timerExpired hook, whose return value becomes the
 * dispatch result. Detaching stops the timer but keeps the id, reattaching reuses id 1, and
 * destroying the handler stops delivery but leaves the timer running. ProbeTimer counts the
 * expiries it is offered and chooses whether to consume them. ReachableMeterTimer lets a
 * MeterTimer be attached to a frame that is not its meter window.
 */
#include "IFrameWindow.h"
#include "Testing.h"
#include "TimerHandler.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

// Counts the expiries it is offered and consumes them or not.
class ProbeTimer : public TimerHandler {
public:
    using TimerHandler::timerId;
    // Expiries offered to the hook, consumed or not.
    int expiries = 0;
    // The value the hook returns, which the tests compare with the dispatch result.
    bool consume = true;

protected:
    IBase::Boolean timerExpired(IEvent&) override {
        ++expiries;
        return consume;
    }
};

// MeterTimer's hook is protected; the dispatch is how the window reaches it.
class ReachableMeterTimer : public MeterTimer {};

class TimerHandlerTest : public ::testing::Test {
protected:
    // Builds an event for the frame, with parameter1 as the timer id for WM_TIMER, and returns
    // whether any handler consumed it.
    bool dispatch(unsigned long eventId, unsigned long parameter1) {
        IEvent event(&frame, eventId, parameter1);
        return frame.dispatch(event);
    }

    IFrameWindow frame{IResourceId(1), IFrameWindow::noDialogResource};
};

TEST_F(TimerHandlerTest, NewHandlerRunsNoTimer) {
    ProbeTimer timer;
    // Before attaching, the id is 0 and no timer runs under either id.
    EXPECT_EQ(timer.timerId, 0u);
    EXPECT_FALSE(timerRunning(frame, 1));
    EXPECT_FALSE(timerRunning(frame, 0));
}

TEST_F(TimerHandlerTest, AttachingStartsTimerOneAndEachExpiryReachesTheHook) {
    ProbeTimer timer;
    timer.handleEventsFor(&frame);
    EXPECT_EQ(timer.timerId, 1u);
    ASSERT_TRUE(timerRunning(frame, 1));
    ASSERT_TRUE(expireTimer(frame, 1));
    ASSERT_TRUE(expireTimer(frame, 1));
    EXPECT_EQ(timer.expiries, 2);
}

// Timer ids 2 and 0, and other event types carrying 1, must neither reach the hook nor be
// consumed. Only WM_TIMER with id 1 counts.
TEST_F(TimerHandlerTest, PassesOnOtherTimersAndOtherEvents) {
    ProbeTimer timer;
    timer.handleEventsFor(&frame);
    EXPECT_FALSE(dispatch(WM_TIMER, 2));
    EXPECT_FALSE(dispatch(WM_TIMER, 0));
    EXPECT_FALSE(dispatch(WM_COMMAND, 1));
    EXPECT_FALSE(dispatch(WM_CONTROL, 1));
    EXPECT_EQ(timer.expiries, 0);
    EXPECT_TRUE(dispatch(WM_TIMER, 1));
    EXPECT_EQ(timer.expiries, 1);
}

TEST_F(TimerHandlerTest, HookResultIsTheDispatchResult) {
    ProbeTimer timer;
    timer.consume = false;
    timer.handleEventsFor(&frame);
    EXPECT_FALSE(dispatch(WM_TIMER, 1));
    EXPECT_EQ(timer.expiries, 1);
}

// The base hook leaves expiries unconsumed, even though attaching still starts timer 1.
TEST_F(TimerHandlerTest, PlainHandlerConsumesNothing) {
    TimerHandler timer;
    timer.handleEventsFor(&frame);
    EXPECT_TRUE(timerRunning(frame, 1));
    EXPECT_FALSE(dispatch(WM_TIMER, 1));
    timer.stopHandlingEventsFor(&frame);
}

// Detaching stops timer 1 and delivery, but timerId stays 1, and a second attach restarts the
// timer under that same id.
TEST_F(TimerHandlerTest, DetachingStopsTheTimerAndRestartKeepsIdOne) {
    ProbeTimer timer;
    timer.handleEventsFor(&frame);
    timer.stopHandlingEventsFor(&frame);
    EXPECT_FALSE(timerRunning(frame, 1));
    EXPECT_EQ(timer.timerId, 1u);
    EXPECT_FALSE(dispatch(WM_TIMER, 1));
    EXPECT_EQ(timer.expiries, 0);

    timer.handleEventsFor(&frame);
    EXPECT_TRUE(timerRunning(frame, 1));
    EXPECT_TRUE(expireTimer(frame, 1));
    EXPECT_EQ(timer.expiries, 1);
}

// Stopping an unattached handler neither assigns an id nor starts a timer.
TEST_F(TimerHandlerTest, StopWithoutStartChangesNothing) {
    ProbeTimer timer;
    timer.stopHandlingEventsFor(&frame);
    EXPECT_EQ(timer.timerId, 0u);
    EXPECT_FALSE(timerRunning(frame, 1));
}

// Once the handler is destroyed, timer 1 keeps running, but its expiries are no longer consumed by
// anything.
TEST_F(TimerHandlerTest, DestroyingDetachesWithoutStoppingTheTimer) {
    {
        ProbeTimer timer;
        timer.handleEventsFor(&frame);
    }
    EXPECT_TRUE(timerRunning(frame, 1));
    EXPECT_FALSE(dispatch(WM_TIMER, 1));
}

TEST_F(TimerHandlerTest, MeterTimerLeavesEventsOfOtherWindowsUnconsumed) {
    // The frame here is not a meter window, so MeterTimer's hook leaves the expiry unconsumed.
    ReachableMeterTimer timer;
    timer.handleEventsFor(&frame);
    EXPECT_FALSE(dispatch(WM_TIMER, 1));
    timer.stopHandlingEventsFor(&frame);
}

} // namespace
