// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
// The benchmark's cases: TAMBRIX_memcmp against a plain byte loop (the
// baseline), against the library's earlier loop (kept, frozen, as a
// reference that no size may fall behind) and against the platform's
// memcmp (which reads whole vectors and is shown only for context); the
// string wrappers against direct calls.  The counters are described in
// bench/README.md; the timing is harness.h's.
#include "harness.h"

#include <tambrix/str.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <strings.h>

namespace {

using namespace tambrix_bench;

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

// The library's loop of release 0.1.0, frozen (frozen_memcmp.cpp), and
// the same code built a second time: timed against each other, the two
// show how far the place of identical code moves the frozen loop's ratio.
extern "C" int tambrix_frozen_memcmp(const void *s1, const void *s2,
                                     std::size_t n) noexcept;
extern "C" int tambrix_frozen_copy(const void *s1, const void *s2,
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
// The frozen loop's copy gets the same sizes, up to 256 bytes.
bool sparse(long size)
{
    return size <= 4 || size == 7 || size == 8 || size == 15 || size == 16 ||
           size == 31 || size == 32 || size >= 64;
}

void blockArgs(benchmark::internal::Benchmark *b, bool every,
               long largest = 1048576)
{
    b->ArgNames({"size", "diff", "misalign"});
    std::vector<long> sizes;
    for (long size = 0; size <= 64; ++size)
        sizes.push_back(size);
    for (long size : {128, 256, 4096, 65536, 1048576})
        sizes.push_back(size);
    for (long size : sizes)
        for (long where : {AtEnd, InMiddle, AtFirst})
            if (size <= largest &&
                (sparse(size) || (every && where != AtFirst)))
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
void shortArgs(benchmark::internal::Benchmark *b)
{
    blockArgs(b, true, 256);
}

BENCHMARK(blocks<plainLoop>)->Name("memcmp/plain_loop")->Apply(sparseArgs);
BENCHMARK(blocks<TAMBRIX_memcmp>)->Name("memcmp/tambrix")->Apply(everyArgs);
BENCHMARK(blocks<platformMemcmp>)->Name("memcmp/platform")->Apply(sparseArgs);
BENCHMARK(blocks<tambrix_frozen_copy>)
    ->Name("memcmp/frozen_copy")
    ->Apply(shortArgs);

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
