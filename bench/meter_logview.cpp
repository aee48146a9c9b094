// Opening the View Logfile dialog on large call logs: construction (reading the log into the
// list) plus the first paint, and the reading alone to tell the two costs apart.
#include "CallLog.h"
#include "IFrameWindow.h"
#include "IString.h"
#include "LogViewDialog.h"
#include "Testing.h"
#include "TextStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A log of lines call records, begin and end in turn, in a directory of its own.
class LogFile {
public:
    explicit LogFile(long lines) {
        char pattern[] = "/tmp/zelvano-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        std::filesystem::current_path(dir_);
        std::FILE* f = std::fopen(logFileName, "wb");
        for (long i = 0; i < lines; ++i) {
            if (i % 2 == 0)
                std::fprintf(f,
                             "2:5:1996 10:%02ld:%02ld Begin des Verbindung in Zone : Fernzone "
                             "(Rest) > 200 km Umfeld\r\n",
                             i / 60 % 60, i % 60);
            else
                std::fprintf(f,
                             "2:5:1996 10:%02ld:%02ld Ende. Verbindungsdauer: %ld sec. Kosten: "
                             "6,60 DM \r\n",
                             i / 60 % 60, i % 60, i % 5000);
        }
        std::fclose(f);
    }
    ~LogFile() {
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

void openAndPaint(benchmark::State& state) {
    LogFile log(state.range(0));
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
    for (auto _ : state) {
        auto* dialog = new LogViewDialog(&owner);
        platform::testing::processEvents();
        state.PauseTiming();
        delete dialog;
        platform::testing::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(openAndPaint)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// Construction alone, to tell how much of the open the first paint takes.
void openWithoutPaint(benchmark::State& state) {
    LogFile log(state.range(0));
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
    for (auto _ : state) {
        auto* dialog = new LogViewDialog(&owner);
        state.PauseTiming();
        delete dialog;
        platform::testing::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(openWithoutPaint)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void readOnly(benchmark::State& state) {
    LogFile log(state.range(0));
    for (auto _ : state) {
        TextInputStream in(logFileName);
        long entries = 0;
        while (in.good())
            entries += IString::lineFrom(in).length() > 0;
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readOnly)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Runs without a display, as the widget tests do.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The application's start and the fonts are loaded once, before anything is timed.
    {
        LogFile empty(0);
        IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
        delete new LogViewDialog(&owner);
        platform::testing::processEvents();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
