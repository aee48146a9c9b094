// What the View Logfile benchmarks share: a call log in a directory of its own, the timed open of
// the dialog, and main's start.
#pragma once

#include "CallLog.h"
#include "IFrameWindow.h"
#include "LogViewDialog.h"
#include "Testing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace bench {

// The log file, written by write(FILE*), in a temporary directory that is the working directory
// while the object lives.
class LogFile {
public:
    template <typename Write> explicit LogFile(Write write) {
        char pattern[] = "/tmp/zelvano-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::filesystem::current_path(dir_);
        std::FILE* f = std::fopen(logFileName, "wb");
        write(f);
        std::fclose(f);
    }
    ~LogFile() {
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir_);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    std::filesystem::path dir_;
};

// Times the dialog's construction and, with paint, its first paint; the close is not timed.
inline void timeOpens(benchmark::State& state, bool paint) {
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
    for (auto _ : state) {
        auto* dialog = new LogViewDialog(&owner);
        if (paint)
            platform::testing::processEvents();
        state.PauseTiming();
        delete dialog;
        platform::testing::processEvents();
        state.ResumeTiming();
    }
}

// Runs the benchmarks without a display, as the widget tests do, once the application's start
// and the fonts have been loaded.
inline int runBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    {
        LogFile empty([](std::FILE*) {});
        IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
        delete new LogViewDialog(&owner);
        platform::testing::processEvents();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
