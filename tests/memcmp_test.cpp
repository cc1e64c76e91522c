// SPDX-License-Identifier: MIT
#include "guarded_page.h"

#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

using namespace std::literals;

struct MemcmpCase {
    std::string_view s1;
    std::string_view s2;
    std::size_t n;
    int expected;
};

// Every case runs with both blocks ending on the last readable byte of a
// read-only page, so a read at or past the count, or any write, faults.
TEST(Memcmp, ResultsOnGuardedReadOnlyBlocks)
{
    const MemcmpCase cases[] = {
        {""sv, ""sv, 0, 0},
        {"\x80"sv, "\x7f"sv, 1, 1},    // bytes are unsigned
        {"\x00"sv, "\xff"sv, 1, -255}, // the exact difference, not -1
        {"\xff"sv, "\x00"sv, 1, 255},
        {"abc"sv, "abd"sv, 3, -1},
        {"abd"sv, "abc"sv, 3, 1},
        {"xy"sv, "xz"sv, 1, 0},      // past the count is not compared
        {"a\0b"sv, "a\0c"sv, 3, -1}, // a zero byte is an ordinary byte
        {"\0\0\0\0\0\0\0\x01"sv, "\0\0\0\0\0\0\0\x02"sv, 8, -1},
        {"Abc"sv, "abc"sv, 3, -32}, // no case folding
        {"abcdefgh"sv, "abcdefgh"sv, 8, 0},
        {"abcdefgX"sv, "abcdefgY"sv, 8, -1}, // the last byte counts
        {"abcAef"sv, "abcZef"sv, 6, 'A' - 'Z'},
        {"\x01\x02\xfe"sv, "\x01\x02\x03"sv, 3, 0xfe - 0x03},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ASSERT_EQ(c.s1.size(), c.s2.size());
        GuardedPage page1, page2;
        const auto *p1 = page1.place(c.s1.data(), c.n);
        const auto *p2 = page2.place(c.s2.data(), c.n);
        page1.seal();
        page2.seal();
        EXPECT_EQ(TAMBRIX_memcmp(p1, p2, c.n), c.expected);
        EXPECT_EQ(TAMBRIX_memcmp(p2, p1, c.n), -c.expected);
        EXPECT_EQ(TAMBRIX_memcmp(p1, p1, c.n), 0);
    }
}

// Counts and positions to sweep: every head length, every lead-in of short
// steps and several whole steps of the widest loop, so a step that compares
// the wrong position, skips one, or loses or repeats a byte where one loop
// hands over to the next shows at some position.
constexpr std::size_t sweep = 160;

// Counts far past any block: a count cut to 32 bits, read as signed, or
// added to a pointer (which wraps) changes the result.
const std::size_t hugeCounts[] = {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 16,
                                  (std::size_t{1} << 31) + 1};

// Equal bytes, and no two runs alike, so a byte compared against its
// neighbour, or at a wrong distance, is seen to differ.
unsigned char pattern(std::size_t i)
{
    return static_cast<unsigned char>((i * 2654435761u) >> 13);
}

// Gives the two blocks at p1 and p2 a difference at position at, checks
// count n in both operand orders, and restores the equal byte.
class Difference {
  public:
    Difference(unsigned char *p1, unsigned char *p2, std::size_t at)
        : d1_(p1 + at), d2_(p2 + at), saved_(*d1_), p1_(p1), p2_(p2)
    {
        v1_ = static_cast<unsigned char>(at * 37 + 1);
        v2_ = static_cast<unsigned char>(v1_ ^ 0xa5);
        *d1_ = v1_;
        *d2_ = v2_;
    }
    Difference(const Difference &) = delete;
    Difference &operator=(const Difference &) = delete;
    ~Difference() { *d1_ = *d2_ = saved_; }

    // Returns whether both orders gave the difference, as assertions do.
    bool check(std::size_t n) const
    {
        const int got = TAMBRIX_memcmp(p1_, p2_, n);
        const int swapped = TAMBRIX_memcmp(p2_, p1_, n);
        EXPECT_EQ(got, v1_ - v2_) << "count " << n;
        EXPECT_EQ(swapped, v2_ - v1_) << "count " << n << ", swapped";
        return got == v1_ - v2_ && swapped == v2_ - v1_;
    }

  private:
    unsigned char *d1_, *d2_;
    unsigned char saved_, v1_ = 0, v2_ = 0;
    const unsigned char *p1_, *p2_;
};

// Two equal blocks of `bytes` readable bytes each, guarded before and after.
struct GuardedPair {
    explicit GuardedPair(std::size_t bytes) : page1(bytes), page2(bytes)
    {
        for (std::size_t i = 0; i < page1.size(); ++i)
            page1.begin()[i] = page2.begin()[i] = pattern(i);
    }
    GuardedPage page1, page2;
};

// Every count from just past the difference to the end of the sweep, and
// counts far beyond.
bool checkCounts(const Difference &diff, std::size_t at)
{
    for (std::size_t n = at + 1; n <= sweep; ++n)
        if (!diff.check(n))
            return false;
    return std::all_of(std::begin(hugeCounts), std::end(hugeCounts),
                       [&](std::size_t n) { return diff.check(n); });
}

// For every position of the first difference and every count from just past
// it to the end of the sweep, and counts far beyond: the result is that
// difference, in both operand orders.  The difference sits on the last
// readable byte, so any read past it faults; and the blocks start on the
// first readable byte, so any read before them faults.
TEST(Memcmp, FindsTheFirstDifferenceAtEveryPositionAndReadsNoFurther)
{
    GuardedPair pair(2 * sweep);
    unsigned char *begin1 = pair.page1.begin(), *begin2 = pair.page2.begin();
    unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    for (std::size_t at = 0; at < sweep; ++at) {
        SCOPED_TRACE(testing::Message() << "difference at " << at);
        ASSERT_TRUE(
            checkCounts(Difference(end1 - at - 1, end2 - at - 1, at), at))
            << "ending at the guard after the blocks";
        ASSERT_TRUE(checkCounts(Difference(begin1, begin2, at), at))
            << "starting at the guard before the blocks";
    }
}

// Equal blocks that start or end at a guard, for every count up to a
// whole page: all of both is read, and nothing before them or at or past
// the count.
TEST(Memcmp, EqualBlocksAreReadExactlyToTheCount)
{
    GuardedPair pair(1);
    const unsigned char *begin1 = pair.page1.begin(),
                        *begin2 = pair.page2.begin();
    const unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    pair.page1.seal();
    pair.page2.seal();
    // Up to 8 KiB where pages are larger (64 KiB on WebAssembly): the
    // deep test covers longer blocks.
    const std::size_t most = std::min<std::size_t>(pair.page1.size(), 8192);
    for (std::size_t n = 0; n <= most; ++n) {
        SCOPED_TRACE(testing::Message() << "count " << n);
        ASSERT_EQ(TAMBRIX_memcmp(end1 - n, end2 - n, n), 0);
        ASSERT_EQ(TAMBRIX_memcmp(end2 - n, end1 - n, n), 0);
        ASSERT_EQ(TAMBRIX_memcmp(begin1, begin2, n), 0);
    }
}

// Depths of the first difference from a few kilobytes to past a mebibyte,
// each a multiple of 64 and at a different offset within its 4 KiB page,
// so a loop that changes its ways past some size is seen at some depth.
std::vector<std::size_t> depths()
{
    std::vector<std::size_t> out;
    std::size_t k = 0;
    for (std::size_t d = 12 << 10; d <= (std::size_t{1} << 20); d += d / 2)
        out.push_back(d / 4096 * 4096 + 64 * (k++ * 23 % 64));
    out.push_back((std::size_t{1} << 20) + std::size_t{64} * 63);
    return out;
}

// The difference at `at`, on the last byte before the guard, found with a
// count `extra` bytes past it for each of extras, and with a huge count;
// then equal blocks of `at` bytes that end, and that start, at a guard.
bool checkDeep(GuardedPair &pair, std::size_t at,
               std::initializer_list<std::size_t> extras)
{
    SCOPED_TRACE(testing::Message() << "difference at " << at);
    unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    {
        const Difference diff(end1 - at - 1, end2 - at - 1, at);
        for (std::size_t extra : extras)
            if (!diff.check(at + 1 + extra))
                return false;
        if (!diff.check(SIZE_MAX))
            return false;
    }
    EXPECT_EQ(TAMBRIX_memcmp(end1 - at, end2 - at, at), 0);
    EXPECT_EQ(TAMBRIX_memcmp(pair.page1.begin(), pair.page2.begin(), at), 0);
    return !testing::Test::HasFailure();
}

// The difference on the last byte before a guard, at every position from
// 4 to 8 KiB with every count remainder modulo 4, so a fault that shows only
// every few kilobytes, in any slot of a step, is met; then every residue of
// the position modulo 64 at each depth.  Equal blocks of all those sizes
// start or end at a guard too.  One mapping serves all depths.
TEST(Memcmp, FindsTheFirstDifferenceDeepInLargeBlocks)
{
    const std::vector<std::size_t> all = depths();
    GuardedPair pair(all.back() + 64);
    for (std::size_t at = 4096; at < 8192; ++at)
        ASSERT_TRUE(checkDeep(pair, at, {0, 1, 2, 3}));
    // The count's remainder modulo 4 decides where the steps fall: vary it
    // apart from the position's own.
    for (std::size_t depth : all)
        for (std::size_t r = 0; r < 64; ++r)
            ASSERT_TRUE(checkDeep(pair, depth + r, {r / 4 % 4}));
}

TEST(Memcmp, CountZeroReadsNeitherBlock)
{
    GuardedPage page;
    EXPECT_EQ(TAMBRIX_memcmp(page.end(), page.end() + 1, 0), 0);
    EXPECT_EQ(TAMBRIX_memcmp(nullptr, nullptr, 0), 0);
    EXPECT_EQ(TAMBRIX_memcmp(nullptr, page.end(), 0), 0);
}

// A count cut to 32 bits, or read as signed, changes these results.
TEST(Memcmp, LargeCountsAreOrdinaryUnsignedCounts)
{
    GuardedPage page1, page2;
    const auto *p1 = page1.place("abc", 3);
    const auto *p2 = page2.place("abd", 3);
    EXPECT_EQ(TAMBRIX_memcmp(p1, p2, (std::size_t{1} << 31) + 1), -1);
    EXPECT_EQ(TAMBRIX_memcmp(p1, p2, SIZE_MAX), -1);
    if constexpr (SIZE_MAX > UINT32_MAX) {
        const std::uint64_t above32 = (std::uint64_t{1} << 32) + 2;
        EXPECT_EQ(TAMBRIX_memcmp(p1, p2, static_cast<std::size_t>(above32)),
                  -1);
    } else {
        GTEST_SKIP() << "size_t is 32 bits wide here";
    }
}

// Counts past 4 GiB, on zero pages that cost no memory: equal blocks of
// 2^32 + 4 KiB that end at a guard, then a difference on their last byte.
// A count or an index cut to 32 bits stops early there, or never stops.
TEST(Memcmp, CountsPast4GiB)
{
#ifdef TAMBRIX_TEST_PAST_4GIB
    if constexpr (SIZE_MAX > UINT32_MAX) {
        const auto n =
            static_cast<std::size_t>((std::uint64_t{1} << 32) + 4096);
        GuardedPage page1(n), page2(n);
        unsigned char *p1 = page1.end() - n, *p2 = page2.end() - n;
        EXPECT_EQ(TAMBRIX_memcmp(p1, p2, n), 0);
        p2[n - 1] = 1;
        EXPECT_EQ(TAMBRIX_memcmp(p1, p2, n), -1);
        EXPECT_EQ(TAMBRIX_memcmp(p2, p1, SIZE_MAX), 1);
    } else {
        GTEST_SKIP() << "size_t is 32 bits wide here";
    }
#else
    GTEST_SKIP() << "reading 8 GiB a call takes minutes in emulated, "
                    "sanitizer and valgrind runs: native builds only";
#endif
}

} // namespace
