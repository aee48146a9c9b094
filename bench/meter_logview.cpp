// Opening the View Logfile dialog on large call logs: construction (reading the log into the
// list) plus the first paint, and the reading alone to tell the two costs apart.
#include "CallLog.h"
#include "IString.h"
#include "LogFile.h"
#include "TextStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A log of lines call records, begin and end in turn.
bench::LogFile recordsLog(long lines) {
    return bench::LogFile([lines](std::FILE* f) {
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
    });
}

void openAndPaint(benchmark::State& state) {
    const auto log = recordsLog(state.range(0));
    bench::timeOpens(state, true);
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
    const auto log = recordsLog(state.range(0));
    bench::timeOpens(state, false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(openWithoutPaint)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void readOnly(benchmark::State& state) {
    const auto log = recordsLog(state.range(0));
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
    return bench::runBenchmarks(argc, argv);
}
