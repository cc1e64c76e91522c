// SPDX-License-Identifier: MIT
// TAMBRIX_memcmp against a plain byte loop (the baseline), against the
// library's earlier loop (kept here, frozen, as a reference that no size
// may fall behind) and against the platform's memcmp (which reads whole
// vectors and is shown only for context); the string wrappers against
// direct calls.
//
// Each benchmark times its contenders in rotation, in batches of about ten
// microseconds, and reports the ratios of their fastest batches: "speedup"
// (plain loop over contender) and "vs_frozen" (frozen loop over
// contender).  Shared machines change speed from one moment to the next
// (boost clocks, a busy sibling thread); batches that run side by side see
// the same machine, so their ratios hold still where separately timed
// benchmarks would not.  A chain of dependent adds, one a cycle, runs in
// the same rotation and gives the clock, so each block benchmark also
// reports its contender's "bytes_per_cycle", and a burst of independent
// loads gives the "ceiling": half the bytes the core loads a cycle, as
// fast as any byte-at-a-time comparison can go.
#include <tambrix/str.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <strings.h>

namespace {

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

[[gnu::noinline]] Clock::duration addChain()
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

[[gnu::noinline]] Clock::duration loadBurst(const volatile unsigned char *p)
{
    const auto start = Clock::now();
    for (std::size_t k = 0; k < chainLoads; k += 12) {
        (void)p[0], (void)p[1], (void)p[2], (void)p[3];
        (void)p[4], (void)p[5], (void)p[6], (void)p[7];
        (void)p[8], (void)p[9], (void)p[10], (void)p[11];
    }
    return Clock::now() - start;
}

double seconds(Clock::duration d)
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
std::size_t batchFor(std::size_t bytes)
{
    return std::max<std::size_t>(1, 16384 / (bytes + 8));
}

// The obvious byte loop, kept out of line so every contender pays one call.
[[gnu::noinline]] int plainLoop(const void *s1, const void *s2, std::size_t n)
{
    const auto *p1 = static_cast<const unsigned char *>(s1);
    const auto *p2 = static_cast<const unsigned char *>(s2);
    for (std::size_t i = 0; i < n; ++i)
        if (p1[i] != p2[i])
            return p1[i] - p2[i];
    return 0;
}

// The library's loop of release 0.1.0, frozen (frozen_memcmp.cpp).
extern "C" int tambrix_frozen_memcmp(const void *s1, const void *s2,
                                     std::size_t n) noexcept;

int platformMemcmp(const void *s1, const void *s2, std::size_t n)
{
    return std::memcmp(s1, s2, n);
}

enum Where { AtEnd, InMiddle, AtFirst };

// Arguments: size, where the first difference is, misalignment of both.
// The plain loop is also run against itself: its speedup shows the noise.
template <int (*compare)(const void *, const void *, std::size_t)>
void blocks(benchmark::State &state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const auto where = static_cast<Where>(state.range(1));
    const auto offset = static_cast<std::size_t>(state.range(2));
    std::vector<unsigned char> buf1(size + 64), buf2(size + 64);
    // 64-byte aligned starts, then the chosen misalignment.
    auto align = [](std::vector<unsigned char> &v) {
        auto address = reinterpret_cast<std::uintptr_t>(v.data());
        return v.data() + (64 - address % 64) % 64;
    };
    unsigned char *p1 = align(buf1) + offset, *p2 = align(buf2) + offset;
    for (std::size_t i = 0; i < size; ++i)
        p1[i] = p2[i] = static_cast<unsigned char>(i * 7 + 1);
    std::size_t compared = size;
    if (size > 0) {
        const std::size_t at = where == AtEnd      ? size - 1
                               : where == InMiddle ? size / 2
                                                   : 0;
        p2[at] = static_cast<unsigned char>(p2[at] + 1);
        compared = at + 1;
    }
    const std::size_t batch = batchFor(compared);
    const auto best = rotated<compare, plainLoop, tambrix_frozen_memcmp>(
        state, batch, static_cast<const void *>(p1),
        static_cast<const void *>(p2), size);
    const double ours = seconds(best[0]);
    state.counters["speedup"] = seconds(best[1]) / ours;
    state.counters["vs_frozen"] = seconds(best[2]) / ours;
    const double hertz = static_cast<double>(chainAdds) / seconds(best[3]);
    state.counters["bytes_per_cycle"] =
        static_cast<double>(batch * compared) / (ours * hertz);
    const double loads = static_cast<double>(chainLoads) / seconds(best[4]);
    state.counters["ceiling"] = loads / hertz / 2;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(batch * compared));
}

// Sizes, where the first difference is, and both alignments.  The sparse
// sizes get every place of the difference, and the large ones show the
// speed at length.  TAMBRIX_memcmp also gets every size from 0 to 64, then
// 128 and 256, with the difference at the end and in the middle: a cycle
// lost at one odd size would hide between the sizes of a sparse table.
bool sparse(long size)
{
    return size <= 4 || size == 7 || size == 8 || size == 15 || size == 16 ||
           size == 31 || size == 32 || size >= 64;
}

void blockArgs(benchmark::internal::Benchmark *b, bool every)
{
    b->ArgNames({"size", "diff", "misalign"});
    std::vector<long> sizes;
    for (long size = 0; size <= 64; ++size)
        sizes.push_back(size);
    for (long size : {128, 256, 4096, 65536, 1048576})
        sizes.push_back(size);
    for (long size : sizes)
        for (long where : {AtEnd, InMiddle, AtFirst})
            if (sparse(size) || (every && where != AtFirst))
                for (long offset : {0, 1})
                    b->Args({size, where, offset});
    b->UseManualTime();
}

void sparseArgs(benchmark::internal::Benchmark *b)
{
    blockArgs(b, false);
}
void everyArgs(benchmark::internal::Benchmark *b)
{
    blockArgs(b, true);
}

BENCHMARK(blocks<plainLoop>)->Name("memcmp/plain_loop")->Apply(sparseArgs);
BENCHMARK(blocks<TAMBRIX_memcmp>)->Name("memcmp/tambrix")->Apply(everyArgs);
BENCHMARK(blocks<platformMemcmp>)->Name("memcmp/platform")->Apply(sparseArgs);

// Strings that differ only in case at the end, so the whole of both is read.
std::string mixedCase(std::size_t n, bool upper)
{
    std::string s(n, 'a');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    if (upper && n > 0)
        s[n - 1] = static_cast<char>(s[n - 1] - 'a' + 'A');
    return s;
}

// A wrapper against the function it wraps, called directly; the bounded
// ones are given the full length.
template <auto ours, auto direct> void strings(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string s1 = mixedCase(n, false), s2 = mixedCase(n, true);
    const char *p1 = s1.c_str(), *p2 = s2.c_str();
    std::vector<Clock::duration> best;
    if constexpr (std::is_invocable_v<decltype(ours), const char *,
                                      const char *>)
        best = rotated<ours, direct>(state, batchFor(n), p1, p2);
    else
        best = rotated<ours, direct>(state, batchFor(n), p1, p2, n);
    state.counters["speedup"] = seconds(best[1]) / seconds(best[0]);
}

BENCHMARK(strings<TAMBRIX_strcasecmp, strcasecmp>)
    ->Name("strcasecmp/tambrix")
    ->Arg(8)
    ->Arg(100)
    ->UseManualTime();
BENCHMARK(strings<TAMBRIX_strncasecmp, strncasecmp>)
    ->Name("strncasecmp/tambrix")
    ->Arg(8)
    ->Arg(100)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
