// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#pragma once

// The timing harness of the benchmark: contenders timed in rotation, in
// batches, beside a chain of dependent adds that gives the clock and a burst
// of independent loads that gives the load ceiling.  bench/README.md says
// what each counter means and why the batches run side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace tambrix_bench {

using Clock = std::chrono::steady_clock;

// Times a batch of calls of f, called directly, as callers do.
template <auto f, class... Args>
[[gnu::noinline]] Clock::duration timed(std::size_t batch, Args... args)
{
    const auto start = Clock::now();
    for (std::size_t k = 0; k < batch; ++k) {
        (benchmark::DoNotOptimize(args), ...);
        benchmark::DoNotOptimize(f(args...));
    }
    return Clock::now() - start;
}

// A chain of dependent adds: each waits for the one before, so the chain
// runs at one add a cycle, and its time gives the clock.
constexpr std::size_t chainAdds = 32768;

[[gnu::noinline]] inline Clock::duration addChain()
{
    std::size_t x = 0;
    const auto start = Clock::now();
    for (std::size_t k = 0; k < chainAdds; k += 8) {
        // The empty asm hides x from the optimiser, so every add stays.
#define TAMBRIX_ADD                                                            \
    x += 1;                                                                    \
    asm volatile("" : "+r"(x))
        TAMBRIX_ADD;
        TAMBRIX_ADD;
        TAMBRIX_ADD;
        TAMBRIX_ADD;
        TAMBRIX_ADD;
        TAMBRIX_ADD;
        TAMBRIX_ADD;
        TAMBRIX_ADD;
#undef TAMBRIX_ADD
    }
    benchmark::DoNotOptimize(x);
    return Clock::now() - start;
}

// Independent byte loads from one cache line: their rate is what the core
// can load in a cycle, and a byte-at-a-time comparison, which loads two
// bytes for each byte it compares, can go at most half as fast.
constexpr std::size_t chainLoads = 24576;

[[gnu::noinline]] inline Clock::duration
loadBurst(const volatile unsigned char *p)
{
    const auto start = Clock::now();
    for (std::size_t k = 0; k < chainLoads; k += 12) {
        (void)p[0], (void)p[1], (void)p[2], (void)p[3];
        (void)p[4], (void)p[5], (void)p[6], (void)p[7];
        (void)p[8], (void)p[9], (void)p[10], (void)p[11];
    }
    return Clock::now() - start;
}

inline double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs ours and each base in rotation, one batch each per iteration, with
// ours' batch as the iteration's time; returns the fastest batch of ours,
// then of each base, then of the add chain and of the load burst.
template <auto ours, auto... bases, class... Args>
std::vector<Clock::duration> rotated(benchmark::State &state, std::size_t batch,
                                     Args... args)
{
    std::vector<Clock::duration> best(sizeof...(bases) + 3,
                                      Clock::duration::max());
    static const unsigned char line[64] = {};
    for (auto _ : state) {
        const auto t = timed<ours>(batch, args...);
        state.SetIterationTime(seconds(t));
        best[0] = std::min(best[0], t);
        std::size_t i = 1;
        ((best[i] = std::min(best[i], timed<bases>(batch, args...)), ++i), ...);
        best[i] = std::min(best[i], addChain());
        best[i + 1] = std::min(best[i + 1], loadBurst(line));
    }
    return best;
}

// Calls per batch: about ten microseconds' worth at a byte per nanosecond.
inline std::size_t batchFor(std::size_t bytes)
{
    return std::max<std::size_t>(1, 16384 / (bytes + 8));
}

} // namespace tambrix_bench
