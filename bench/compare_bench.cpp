// TAMBRIX_memcmp against a plain byte loop (the baseline the ratios are
// taken against) and the platform's memcmp (which reads whole vectors and is
// shown only for context); the string wrappers against direct calls.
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

enum Where { AtEnd, InMiddle, AtFirst };

// Arguments: size, where the first difference is, misalignment of both.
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
    for (auto _ : state) {
        benchmark::DoNotOptimize(p1);
        benchmark::DoNotOptimize(p2);
        benchmark::DoNotOptimize(compare(p1, p2, size));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(compared));
}

int platformMemcmp(const void *s1, const void *s2, std::size_t n)
{
    return std::memcmp(s1, s2, n);
}

void blockArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"size", "diff", "misalign"});
    for (long size :
         {0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 64, 256, 4096, 65536, 1048576})
        for (long where : {AtEnd, InMiddle, AtFirst})
            for (long offset : {0, 1})
                b->Args({size, where, offset});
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

// Both string comparisons: the bounded one is given the full length.
template <auto compare> void strings(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string s1 = mixedCase(n, false), s2 = mixedCase(n, true);
    const char *p1 = s1.c_str(), *p2 = s2.c_str();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p1);
        benchmark::DoNotOptimize(p2);
        if constexpr (std::is_invocable_v<decltype(compare), const char *,
                                          const char *>)
            benchmark::DoNotOptimize(compare(p1, p2));
        else
            benchmark::DoNotOptimize(compare(p1, p2, n));
    }
}

int direct(const char *s1, const char *s2)
{
    return strcasecmp(s1, s2);
}
int directN(const char *s1, const char *s2, std::size_t n)
{
    return strncasecmp(s1, s2, n);
}

BENCHMARK(strings<direct>)->Name("strcasecmp/direct")->Arg(8)->Arg(100);
BENCHMARK(strings<TAMBRIX_strcasecmp>)
    ->Name("strcasecmp/tambrix")
    ->Arg(8)
    ->Arg(100);
BENCHMARK(strings<directN>)->Name("strncasecmp/direct")->Arg(8)->Arg(100);
BENCHMARK(strings<TAMBRIX_strncasecmp>)
    ->Name("strncasecmp/tambrix")
    ->Arg(8)
    ->Arg(100);

} // namespace

BENCHMARK_MAIN();
