#include "Clock.h"
#include "DateHelper.h"
#include "EasterCalendar.h"
#include "Tariff.h"

#include <benchmark/benchmark.h>

// The meter asks once a second; a call must stay far below a microsecond although it reads the
// real clock twice and may compute Easter twice.
static void BM_TenthsPerUnit(benchmark::State& state) {
    TariffZone zone = ZoneCity;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tariff().tenthsPerUnit(zone));
        zone = (zone + 1) % 4;
    }
}
BENCHMARK(BM_TenthsPerUnit)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_ReadLocalClock(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::readLocalClock());
    }
}
BENCHMARK(BM_ReadLocalClock)->Repetitions(9)->ReportAggregatesOnly(true);

// Walks through every day of 1996 to 1999 so that no answer can be reused.
static void BM_IsWorkingDay(benchmark::State& state) {
    int day = 1;
    int month = 1;
    int year = 1996;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tariff().isWorkingDay(day, month, year));
        if (++day > 28) {
            day = 1;
            if (++month > 12) {
                month = 1;
                year = year == 1999 ? 1996 : year + 1;
            }
        }
    }
}
BENCHMARK(BM_IsWorkingDay)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_EasterDayOfYear(benchmark::State& state) {
    int year = 1583;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EasterCalendar().easterDayOfYear(year));
        year = year == 4099 ? 1583 : year + 1;
    }
}
BENCHMARK(BM_EasterDayOfYear)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_DayOfYear(benchmark::State& state) {
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateHelper().dayOfYear(day, 7, 1996));
        day = day == 31 ? 1 : day + 1;
    }
}
BENCHMARK(BM_DayOfYear)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
