// One counting step of the meter window (countSecond with its refresh of the five fields), on
// offscreen widgets with the real clock, as the timer drives it during a call.
#include "MeterWindow.h"
#include "Testing.h"
#include "zelvano.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The window reads and writes its settings file in the current directory: keep it out of the
// caller's.
class ScratchDirectory {
public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvano-bench-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            std::filesystem::current_path(path_);
        }
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void countSecond(benchmark::State& state) {
    ScratchDirectory scratch;
    platform::testing::startJournal();
    MeterWindow meter(MainDialogId);
    platform::testing::click(meter, StartButtonId);
    for (auto _ : state)
        meter.tick();
    platform::testing::takeJournal();
}
BENCHMARK(countSecond);

// The same with the repaint that follows each tick in the running program.
void countSecondAndPaint(benchmark::State& state) {
    ScratchDirectory scratch;
    platform::testing::startJournal();
    MeterWindow meter(MainDialogId);
    meter.show();
    platform::testing::click(meter, StartButtonId);
    for (auto _ : state) {
        meter.tick();
        platform::testing::processEvents();
    }
    platform::testing::takeJournal();
}
BENCHMARK(countSecondAndPaint);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
