// Checksum throughput: our CalcCRC32 against zlib's crc32 and the plain
// byte-at-a-time table loop, on the same 256 MiB buffer; and the two code
// paths behind CalcCRC32 on their own.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "core/CRC.h"
#include "core/CRCPaths.h"

namespace {

// The function-local static is filled on the first call, and later calls return the same vector.
// Each benchmark fetches it before its timing loop, so the cost of making the data is not
// measured.
const std::vector<unsigned char>& Buffer()
{
    static const std::vector<unsigned char> buf = [] {
        std::vector<unsigned char> b(256u << 20);
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        for (auto& c : b) {
            // A xorshift generator: it needs a nonzero start, since zero would only ever produce
            // zero. The low byte of each state becomes the data, the same on every run.
            x ^= x << 13; x ^= x >> 7; x ^= x << 17;
            c = static_cast<unsigned char>(x);
        }
        return b;
    }();
    return buf;
}

void BM_CalcCRC32(benchmark::State& state)
{
    const auto& b = Buffer();
    // CalcCRC32 works on the bare register, so the caller supplies the all-ones start and the
    // final inversion; zlib's crc32_z does both itself and starts from 0. A mismatch ends this
    // benchmark before anything is timed.
    if (~zel::CalcCRC32(0xFFFFFFFFu, b.data(), b.size()) != crc32_z(0, b.data(), b.size())) {
        state.SkipWithError("CalcCRC32 differs from zlib's crc32");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(~zel::CalcCRC32(0xFFFFFFFFu, b.data(), b.size()));
    // Iterations times 268,435,456 bytes, from which the library works out a rate per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}

void BM_ZlibCrc32(benchmark::State& state)
{
    const auto& b = Buffer();
    // DoNotOptimize keeps the otherwise unused result alive, so the compiler cannot drop the call
    // being measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32_z(0, b.data(), b.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}

void BM_Bytewise(benchmark::State& state)
{
    const auto& b = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(~zel::CalcCRC32Bytewise(0xFFFFFFFFu, b.data(), b.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}

void BM_Slicing16(benchmark::State& state)
{
    const auto& b = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(~zel::crc_paths::Slicing16(0xFFFFFFFFu, b.data(), b.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}

void BM_Clmul(benchmark::State& state)
{
    // Must come before Clmul is called. Standing ahead of Buffer() as well, it lets a skipped run
    // avoid filling the buffer.
    if (!zel::crc_paths::HaveClmul()) {
        state.SkipWithError("no carry-less multiplication on this processor");
        return;
    }
    const auto& b = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(~zel::crc_paths::Clmul(0xFFFFFFFFu, b.data(), b.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(b.size()));
}

}  // namespace

BENCHMARK(BM_CalcCRC32)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Bytewise)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Slicing16)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Clmul)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();
