// Window timers through the expiry seam, tones through the journal and on this machine's
// (missing) audio device, and the start of the window layer where there is no display.
#include "DosBeep.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "Testing.h"
#include "WindowTimer.h"
#include "zelvano.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform::testing;

namespace {

// Records the timer ids it is offered; consumes only its own.
class Ticks : public IHandler {
public:
    // The timer id this handler consumes; every other WM_TIMER it records but leaves for the
    // window's other handlers.
    explicit Ticks(unsigned long own) : own_(own) {}
    // Logs the id and window of each WM_TIMER it is offered, then returns true only for its own
    // id, so a false return lets the event go on to the next handler.
    bool dispatchHandlerEvent(IEvent& event) override {
        if (event.eventId() != WM_TIMER)
            return false;
        ids.push_back(event.parameter1());
        windows.push_back(event.window());
        return event.parameter1() == own_;
    }
    std::vector<unsigned long> ids;
    std::vector<IWindow*> windows;

private:
    unsigned long own_;
};

// Anchor block of the calling thread, passed to every WinStartTimer and WinStopTimer call here.
IAnchorBlockHandle hab() {
    return IThread::current().anchorBlock();
}

} // namespace

TEST(WindowTimers, ExpiryReachesTheWindowsHandlersWithTheTimerId) {
    IFrameWindow meter(MainDialogId);
    Ticks older(2), newer(1);
    older.handleEventsFor(&meter);
    newer.handleEventsFor(&meter);
    // A successful start returns the timer id; a start on a window that no longer exists returns
    // 0, as the third test shows.
    EXPECT_EQ(WinStartTimer(hab(), meter.handle(), 1, 1000), 1u);
    EXPECT_EQ(WinStartTimer(hab(), meter.handle(), 2, 1000), 2u);
    // expireTimer delivers an expiry at once instead of waiting a second, and returns true only
    // while the timer is running.
    EXPECT_TRUE(expireTimer(meter, 1));
    EXPECT_TRUE(expireTimer(meter, 2));
    // The handler attached last is offered each event first, so newer sees both ids and consumes
    // id 1, and older is offered only id 2.
    EXPECT_EQ(newer.ids, (std::vector<unsigned long>{1, 2}));
    EXPECT_EQ(older.ids, (std::vector<unsigned long>{2})) << "timer 1 was consumed before it";
    EXPECT_EQ(newer.windows.front(), &meter);
    WinStopTimer(hab(), meter.handle(), 1);
    WinStopTimer(hab(), meter.handle(), 2);
}

TEST(WindowTimers, StoppedTimerNoLongerExpires) {
    IFrameWindow meter(MainDialogId);
    Ticks ticks(1);
    ticks.handleEventsFor(&meter);
    WinStartTimer(hab(), meter.handle(), 1, 1000);
    EXPECT_TRUE(timerRunning(meter, 1));
    // The first stop returns true; after it the timer is neither running nor expirable, and no
    // tick ever reached the handler.
    EXPECT_TRUE(WinStopTimer(hab(), meter.handle(), 1));
    EXPECT_FALSE(timerRunning(meter, 1));
    EXPECT_FALSE(expireTimer(meter, 1));
    EXPECT_FALSE(WinStopTimer(hab(), meter.handle(), 1)) << "stopping twice reports failure";
    EXPECT_TRUE(ticks.ids.empty());
}

TEST(WindowTimers, TimersEndWithTheirWindow) {
    // Held in a unique_ptr so the window can be destroyed partway through while its handle is
    // kept.
    auto meter = std::make_unique<IFrameWindow>(MainDialogId);
    const IWindowHandle handle = meter->handle();
    WinStartTimer(hab(), handle, 1, 1000);
    // Destroying the window ends its timers, so stopping fails and a new start on the stale
    // handle, or on an empty handle, returns 0.
    meter.reset();
    EXPECT_FALSE(WinStopTimer(hab(), handle, 1));
    EXPECT_EQ(WinStartTimer(hab(), handle, 1, 1000), 0u) << "no such window any more";
    EXPECT_EQ(WinStartTimer(hab(), IWindowHandle{}, 1, 1000), 0u);
}

TEST(WindowTimers, RealTimerDeliversThroughTheApplicationsLoop) {
    IFrameWindow meter(MainDialogId);
    QEventLoop loop;
    class Counter : public IHandler {
    public:
        explicit Counter(QEventLoop& loop) : loop_(loop) {}
        bool dispatchHandlerEvent(IEvent& event) override {
            // The count only rises for WM_TIMER because && stops at the first false test; the
            // third tick ends the loop with 0.
            if (event.eventId() == WM_TIMER && ++count == 3)
                loop_.exit(0);
            return event.eventId() == WM_TIMER;
        }
        int count = 0;

    private:
        QEventLoop& loop_;
    } counter(loop);
    counter.handleEventsFor(&meter);
    WinStartTimer(hab(), meter.handle(), 1, 5);
    // If three ticks never come, this exits the loop with 1 after 10 s, so the EXPECT below fails.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); }); // fails instead of hanging
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(counter.count, 3);
    WinStopTimer(hab(), meter.handle(), 1);
}

TEST(Tones, JournalRecordsTonesInOrderInsteadOfPlayingThem) {
    // While the journal is on, DosBeep appends "tone FREQUENCY DURATION" instead of sounding;
    // takeJournal hands back the entries in order and empties the journal, so the second take is
    // empty.
    startJournal();
    EXPECT_EQ(DosBeep(1440, 500), 0u);
    EXPECT_EQ(DosBeep(1440, 50), 0u);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"tone 1440 500", "tone 1440 50"}));
    EXPECT_TRUE(takeJournal().empty());
}

TEST(Tones, FrequencyOutsideTheRangeIsRefused) {
    // One frequency below and one above the accepted range, both refused with
    // ERROR_INVALID_FREQUENCY.
    EXPECT_EQ(DosBeep(20, 50), ERROR_INVALID_FREQUENCY);
    EXPECT_EQ(DosBeep(40000, 50), ERROR_INVALID_FREQUENCY);
}

TEST(Tones, MissingAudioDeviceIsAnErrorCodeAndPrintsNothing) {
    stopJournal(); // an earlier test's journal would record the tone instead
    // Point stderr at a file for the call; ALSA reports there unless silenced.
    char path[] = "/tmp/zelvano-beep-XXXXXX";
    // mkstemp replaces the XXXXXX in place and creates the file, which is why path is a writable
    // array.
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // Flushing before the swap keeps earlier buffered output out of the file, and flushing after
    // the call moves anything DosBeep buffered into it before stderr is restored.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    // Clears a configuration another test may have left, which could otherwise supply a device.
    unsetenv("ALSA_CONFIG_PATH");
    const unsigned long rc = DosBeep(1440, 50);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Seeking to the end gives the file's size, that is, the bytes written to stderr during the
    // call.
    const off_t written = lseek(file, 0, SEEK_END);
    close(file);
    unlink(path);
    // With a sound card the tone sounds and 0 comes back; this machine has none.
    EXPECT_TRUE(rc == 0 || rc == ERROR_NO_AUDIO_DEVICE) << rc;
    EXPECT_EQ(written, 0) << "nothing printed";
}

TEST(Tones, WithADeviceTheToneIsWrittenAndZeroReturned) {
    stopJournal();
    // ALSA's null device takes the tone as a sound card would, without a sound card.
    char path[] = "/tmp/zelvano-asound-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // The default PCM becomes ALSA's null device; the config file is named through
    // ALSA_CONFIG_PATH, with setenv's last argument 1 overwriting any earlier value.
    const std::string config = "pcm.!default { type null }\n";
    ASSERT_EQ(write(file, config.data(), config.size()), static_cast<ssize_t>(config.size()));
    close(file);
    setenv("ALSA_CONFIG_PATH", path, 1);
    const unsigned long rc = DosBeep(1440, 50);
    // Unset straight away so later tone tests see no device.
    unsetenv("ALSA_CONFIG_PATH");
    unlink(path);
    EXPECT_EQ(rc, 0u);
}

TEST(ToolkitStart, WithoutADisplayTheProgramEndsWithOneLineAndExitCodeOne) {
    const std::string templateId = std::to_string(MainDialogId);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The program runs in a child process so that a failing toolkit start cannot take the test
    // binary down with it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Both stdout and stderr of the child go into the pipe, so any stray line is caught.
        dup2(pipeFds[1], STDERR_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        // xcb is forced and both display variables removed, so no display can be found.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(SHOW_TEMPLATE_PROGRAM, "show_template", templateId.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit ends the child without running the test framework's
        // exit handlers.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file after the child
    // exits.
    close(pipeFds[1]);
    std::string output;
    std::array<char, 512> buffer;
    for (ssize_t n; (n = read(pipeFds[0], buffer.data(), buffer.size())) > 0;)
        output.append(buffer.data(), static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED is false when a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal (Qt's abort?)";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // rfind with position 0 returns 0 only when output starts with the prefix.
    EXPECT_EQ(output.rfind("show_template: cannot open a display: ", 0), 0u) << output;
    // The first newline must be the last character, so the output is exactly one line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "exactly one line: " << output;
}
