#pragma once

// The test clock: a local date and time that tests set and move, read by every clock reading of
// the process in place of the real clock. Only tests link it; they run on one thread.
namespace platform::testing {

// From now on every reading returns this local date and time, until advanced or released.
void setLocalTime(int day, int month, int year, int hour, int minute, int second);
// Moves the test clock on (or back) by whole seconds, across midnight into the next day.
void advanceLocalTime(long seconds);
// From now on the test clock moves on by this many seconds after every reading, so that two
// readings in a row can straddle an hour or midnight; 0 stops it. setLocalTime resets it.
void advanceAfterEachReading(long seconds);
// Back to the real clock.
void useRealClock();

} // namespace platform::testing
