// The View Logfile dialog on a call log of one very long line: opening it (reading, filling the
// list, first paint), scrolling the line to its end and back, and the peak memory of the open.
//   bench_meter_logview_longline                         1 KB, 1 MB and 16 MB lines
//   bench_meter_logview_longline --benchmark_filter=peak  one 256 MB line, in a process of its own
#include "Controls.h"
#include "IFrameWindow.h"
#include "LogFile.h"
#include "LogViewDialog.h"
#include "Testing.h"
#include "zelvano.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A log of one line of the given length and a short one after it.
bench::LogFile longLineLog(long long bytes) {
    return bench::LogFile([bytes](std::FILE* f) {
        const std::string text =
            "2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld ";
        std::string chunk;
        while (chunk.size() < (1u << 20))
            chunk += text;
        for (long long left = bytes; left > 0;) {
            const auto part = static_cast<std::size_t>(std::min<long long>(left, chunk.size()));
            std::fwrite(chunk.data(), 1, part, f);
            left -= static_cast<long long>(part);
        }
        std::fputs("\r\n2:5:1996 10:00:38 Ende. Verbindungsdauer: 38 sec. Kosten: 0,12 DM \r\n", f);
    });
}

QAbstractItemView* listOf(IFrameWindow& dialog) {
    return dynamic_cast<QAbstractItemView*>(IListBox(LogListId, &dialog).widget());
}

void openAndPaint(benchmark::State& state) {
    const auto log = longLineLog(state.range(0));
    bench::timeOpens(state, true);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(openAndPaint)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The scroll bar moved by an action and back, each followed by the repaint it causes, from start
// (a fraction of its range).
void scrollThereAndBack(benchmark::State& state, QAbstractSlider::SliderAction there,
                        QAbstractSlider::SliderAction back, double start) {
    const auto log = longLineLog(state.range(0));
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
    LogViewDialog dialog(&owner);
    platform::testing::processEvents();
    QAbstractItemView* list = listOf(dialog);
    QScrollBar* bar = list->horizontalScrollBar();
    bar->setValue(static_cast<int>(bar->maximum() * start));
    for (auto _ : state) {
        bar->triggerAction(there);
        list->viewport()->repaint();
        bar->triggerAction(back);
        list->viewport()->repaint();
    }
    state.counters["range"] = bar->maximum();
}

// To the right end and back.
void scrollToEndAndBack(benchmark::State& state) {
    scrollThereAndBack(state, QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderToMinimum,
                       0);
}
// 256 MB: a line wider than a scroll bar's range, scrolled in larger steps.
BENCHMARK(scrollToEndAndBack)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Arg(256 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// In the line's middle, one step of the arrow to the right and back: a position inside the line is
// found and its piece laid out anew each time.
void stepInTheMiddle(benchmark::State& state) {
    scrollThereAndBack(state, QAbstractSlider::SliderSingleStepAdd,
                       QAbstractSlider::SliderSingleStepSub, 0.5);
}
BENCHMARK(stepInTheMiddle)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Arg(256 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
    return -1;
}

// Peak resident memory of the open against the file's size. The peak is the process's own, so
// run it alone (--benchmark_filter=peak); the high-water mark is reset before each open, and
// the second open's counts: what the first left in the heap counts with it.
void peakMemory(benchmark::State& state) {
    const auto log = longLineLog(state.range(0));
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
    const long before = statusKb("VmRSS:");
    long peak = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        auto* dialog = new LogViewDialog(&owner);
        platform::testing::processEvents();
        auto* list = listOf(*dialog);
        list->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        list->viewport()->repaint();
        peak = statusKb("VmHWM:");
        state.PauseTiming();
        delete dialog;
        platform::testing::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(state.range(0)) / (1 << 20);
    state.counters["rss_before_MB"] = before / 1024.0;
    state.counters["peak_rss_MB"] = peak / 1024.0;
}
BENCHMARK(peakMemory)->Arg(256 << 20)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
