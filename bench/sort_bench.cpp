// The list order on its own, at growing sizes: its cost should grow as n log n.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/RomList.h"

namespace {

// Entries named "Game 0" to "Game 44", as many as the catalogue has.
const std::vector<zel::CatalogueEntry>& GameEntries()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int k = 0; k < 45; ++k)
            v.push_back("Game " + std::to_string(k));
        return v;
    }();
    static const std::vector<zel::CatalogueEntry> entries = [] {
        std::vector<zel::CatalogueEntry> v;
        for (const std::string& name : names)
            v.push_back({.name = name});
        return v;
    }();
    return entries;
}

std::vector<zel::RomRow> MakeRows(std::int64_t n)
{
    std::vector<zel::RomRow> rows(static_cast<std::size_t>(n));
    std::uint64_t x = 1234567;
    for (auto& r : rows) {
        x ^= x << 13; x ^= x >> 7; x ^= x << 17;
        // Mostly unidentified files, as in a big unsorted folder; some games.
        if (x % 10 == 0)
            r.entry = &GameEntries()[x % 45];
        r.filename = "rom" + std::to_string(x % 1000000007) + ".bin";
    }
    return rows;
}

void BM_SortRomRows(benchmark::State& state)
{
    const auto base = MakeRows(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto rows = base;
        state.ResumeTiming();
        zel::SortRomRows(rows);
        benchmark::DoNotOptimize(rows.data());
        // Freeing the copy is not part of the ordering.
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SortRomRows)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
BENCHMARK_MAIN();
