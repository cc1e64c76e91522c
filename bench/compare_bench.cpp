// SPDX-License-Identifier: MIT
// TAMBRIX_memcmp against a plain byte loop (the baseline) and the
// platform's memcmp (which reads whole vectors and is shown only for
// context); the string wrappers against direct calls.
//
// Each benchmark times its contender and its baseline in alternation, in
// batches of about ten microseconds, and reports as "speedup" the baseline's
// fastest batch over the contender's.  Shared machines change speed from one
// moment to the next (boost clocks, a busy sibling thread); batches that run
// side by side see the same machine, so their ratio holds still where two
// separately timed benchmarks would not.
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

// Runs ours and base in alternating batches, one pair per iteration, with
// ours' batch as the iteration's time.
template <auto ours, auto base, class... Args>
void paired(benchmark::State &state, std::size_t batch, Args... args)
{
    auto bestOurs = Clock::duration::max(), bestBase = bestOurs;
    for (auto _ : state) {
        const auto t = timed<ours>(batch, args...);
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        bestOurs = std::min(bestOurs, t);
        bestBase = std::min(bestBase, timed<base>(batch, args...));
    }
    state.counters["speedup"] = static_cast<double>(bestBase.count()) /
                                static_cast<double>(bestOurs.count());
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
    paired<compare, plainLoop>(state, batch, p1, p2, size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(batch * compared));
}

void blockArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"size", "diff", "misalign"});
    for (long size :
         {0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 64, 256, 4096, 65536, 1048576})
        for (long where : {AtEnd, InMiddle, AtFirst})
            for (long offset : {0, 1})
                b->Args({size, where, offset});
    b->UseManualTime();
}

BENCHMARK(blocks<plainLoop>)->Name("memcmp/plain_loop")->Apply(blockArgs);
BENCHMARK(blocks<TAMBRIX_memcmp>)->Name("memcmp/tambrix")->Apply(blockArgs);
BENCHMARK(blocks<platformMemcmp>)->Name("memcmp/platform")->Apply(blockArgs);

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
    if constexpr (std::is_invocable_v<decltype(ours), const char *,
                                      const char *>)
        paired<ours, direct>(state, batchFor(n), p1, p2);
    else
        paired<ours, direct>(state, batchFor(n), p1, p2, n);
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
