// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#include "contract_cases.h"
#include "guarded_page.h"

#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Every case runs with both blocks ending on the last readable byte of a
// read-only page, so a read at or past the count, or any write, faults.
TEST(Memcmp, ResultsOnGuardedReadOnlyBlocks)
{
    for (const auto &c : tambrix_block_cases) {
        SCOPED_TRACE(testing::Message()
                     << "case " << (&c - tambrix_block_cases));
        GuardedPage page1, page2;
        const auto *p1 = page1.place(c.s1, c.n);
        const auto *p2 = page2.place(c.s2, c.n);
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
    // Byte values that vary with the position.
    Difference(unsigned char *p1, unsigned char *p2, std::size_t at)
        : Difference(p1, p2, at, static_cast<unsigned char>(at * 37 + 1),
                     static_cast<unsigned char>((at * 37 + 1) ^ 0xa5))
    {
    }
    Difference(unsigned char *p1, unsigned char *p2, std::size_t at,
               unsigned char v1, unsigned char v2)
        : d1_(p1 + at), d2_(p2 + at), saved1_(*d1_), saved2_(*d2_), v1_(v1),
          v2_(v2), p1_(p1), p2_(p2)
    {
        *d1_ = v1_;
        *d2_ = v2_;
    }
    Difference(const Difference &) = delete;
    Difference &operator=(const Difference &) = delete;
    ~Difference()
    {
        *d1_ = saved1_;
        *d2_ = saved2_;
    }

    // Returns whether both orders gave the difference, as assertions do.
    bool check(std::size_t n) const
    {
        const bool straight = checkOne(n, false);
        return checkOne(n, true) && straight;
    }

    // The same in one order: the blocks as given, or swapped.
    bool checkOne(std::size_t n, bool swapped) const
    {
        const int want = swapped ? v2_ - v1_ : v1_ - v2_;
        const int got =
            swapped ? TAMBRIX_memcmp(p2_, p1_, n) : TAMBRIX_memcmp(p1_, p2_, n);
        EXPECT_EQ(got, want) << "count " << n << (swapped ? ", swapped" : "");
        return got == want;
    }

  private:
    unsigned char *d1_, *d2_;
    unsigned char saved1_, saved2_, v1_, v2_;
    const unsigned char *p1_, *p2_;
};

// Two equal blocks of `bytes` readable bytes each, guarded before and after,
// holding the pattern in their last `patterned` bytes and zero bytes before.
struct GuardedPair {
    explicit GuardedPair(std::size_t bytes, std::size_t patterned = SIZE_MAX)
        : page1(bytes), page2(bytes)
    {
        const std::size_t size = page1.size();
        for (std::size_t i = size - std::min(size, patterned); i < size; ++i)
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

// The pairs of bytes a comparison could get wrong: each single bit, so
// that no bit of a byte goes unread; 1 and 255 apart, the least and the
// most; and 80 against 7f, which a signed comparison orders the other way.
std::vector<std::pair<unsigned char, unsigned char>> differenceKinds()
{
    std::vector<std::pair<unsigned char, unsigned char>> kinds = {
        {0x41, 0x40}, {0x00, 0x01}, {0xff, 0xfe}, {0xff, 0x00}, {0x80, 0x7f},
    };
    for (int bit = 0; bit < 8; ++bit)
        kinds.emplace_back(0x3c, static_cast<unsigned char>(0x3c ^ (1 << bit)));
    return kinds;
}

// Each kind of difference at `at`, on the last byte before the guard, with
// counts that put it in every slot of a step, and a huge count.
bool checkKinds(const GuardedPair &pair, std::size_t at)
{
    static const auto kinds = differenceKinds();
    unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    for (const auto &[v1, v2] : kinds) {
        SCOPED_TRACE(testing::Message() << "difference at " << at << ": "
                                        << int{v1} << " against " << int{v2});
        const Difference diff(end1 - at - 1, end2 - at - 1, at, v1, v2);
        for (std::size_t n = at + 1; n <= at + 16; ++n)
            if (!diff.check(n))
                return false;
        if (!diff.check(SIZE_MAX))
            return false;
    }
    return true;
}

// Every kind of difference at every position of the sweep, in both operand
// orders: in blocks of the pattern, of zero bytes (a run of zeros before
// the difference) and of ff bytes (blocks that start ff ff).
TEST(Memcmp, FindsEveryKindOfDifferenceAtEveryPosition)
{
    for (const int background : {-1, 0x00, 0xff}) { // -1: the pattern
        SCOPED_TRACE(testing::Message() << "background " << background);
        GuardedPair pair(2 * sweep);
        if (background >= 0) {
            pair.page1.fill(static_cast<unsigned char>(background));
            pair.page2.fill(static_cast<unsigned char>(background));
        }
        for (std::size_t at = 0; at < sweep; ++at)
            ASSERT_TRUE(checkKinds(pair, at));
    }
}

// A block of exactly `len` bytes on the heap, holding the pattern.
std::unique_ptr<unsigned char[]> heapCopy(std::size_t len)
{
    auto block = std::make_unique<unsigned char[]>(len);
    for (std::size_t i = 0; i < len; ++i)
        block[i] = pattern(i);
    return block;
}

// The sweeps again, on heap copies of exactly the bytes that may be read:
// up to the difference, or to the count.  A guard page sees a read only
// where it crosses a page edge, and the blocks before a guard all end on
// one; AddressSanitizer sees a read of any byte past these copies, wherever
// their end falls within a word.
TEST(Memcmp, ReadsNothingPastHeapCopiesOfExactlyTheReadableBytes)
{
    for (std::size_t at = 0; at < sweep; ++at) {
        SCOPED_TRACE(testing::Message() << "difference at " << at);
        const auto block1 = heapCopy(at + 1), block2 = heapCopy(at + 1);
        ASSERT_TRUE(
            checkCounts(Difference(block1.get(), block2.get(), at), at));
    }
    for (std::size_t n = 0; n <= 2 * sweep; ++n) {
        const auto block1 = heapCopy(n), block2 = heapCopy(n);
        ASSERT_EQ(TAMBRIX_memcmp(block1.get(), block2.get(), n), 0)
            << "count " << n;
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

// Past a mebibyte, depths that double up to 64 MiB, each at its own offset
// within its page.  At 2 MiB, every residue modulo 64, a round of two wide
// steps, each with a huge count (whose head of 3 bytes puts the difference
// in every slot of a round in turn) and with a count just past it.  At 64 MiB,
// every residue modulo 16, and four at each depth between, with one count and
// one operand order each.  Emulated, each call at 64 MiB takes a good fraction
// of a second.  Node 20 may crash writing the output of a WebAssembly
// program whose memory has grown by tens of mebibytes: there the depths stop
// at 2 MiB.
#ifdef __wasm__
constexpr std::size_t deepest = std::size_t{2} << 20;
#else
constexpr std::size_t deepest = std::size_t{64} << 20;
#endif

bool checkDeeper(GuardedPair &pair)
{
    constexpr std::size_t first = std::size_t{2} << 20;
    unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    for (std::size_t d = first; d <= deepest; d *= 2) {
        const std::size_t residues = d == first ? 64 : d == deepest ? 16 : 4;
        for (std::size_t r = 0; r < residues; ++r) {
            const std::size_t residue =
                residues == 4 ? 4 * r + d / (1 << 20) % 4 : r;
            const std::size_t at = d + 64 * (d / (1 << 20) % 64) + residue;
            SCOPED_TRACE(testing::Message() << "difference at " << at);
            const Difference diff(end1 - at - 1, end2 - at - 1, at);
            const std::size_t justPast = at + 1 + r / 2 % 4;
            const bool ok =
                d == first ? diff.checkOne(SIZE_MAX, r % 2 != 0) &&
                                 diff.checkOne(justPast, r % 2 == 0)
                           : diff.checkOne(r % 2 != 0 ? SIZE_MAX : justPast,
                                           r / 2 % 2 != 0);
            if (!ok)
                return false;
        }
    }
    return true;
}

// The difference on the last byte before a guard, at every position from
// 4 to 8 KiB with every count remainder modulo 4, and with the count just
// past the difference or a wide step further on, so a fault that shows only
// every few kilobytes, in any slot of either step, is met; then every
// residue of the position modulo 64 at each depth to a mebibyte, in the
// steps at the end or in a wide one, and the deeper depths.
// Equal blocks of all the sizes to a mebibyte start or end at a guard too.
// One mapping serves all depths: the pattern in its last stretch, which
// holds the blocks up to a mebibyte, and zero bytes before, so the deeper
// blocks start with a long run of zeros.
TEST(Memcmp, FindsTheFirstDifferenceDeepInLargeBlocks)
{
    const std::vector<std::size_t> all = depths();
    GuardedPair pair(deepest + (std::size_t{1} << 20), all.back() + 4096);
    for (std::size_t at = 4096; at < 8192; ++at)
        ASSERT_TRUE(checkDeep(pair, at, {0, 1, 2, 3, 32, 33, 34, 35}));
    // The count's remainder modulo 4 decides where the steps fall: vary it
    // apart from the position's own.
    for (std::size_t depth : all)
        for (std::size_t r = 0; r < 64; ++r)
            ASSERT_TRUE(
                checkDeep(pair, depth + r, {r / 4 % 4, r / 4 % 4 + 32}));
    ASSERT_TRUE(checkDeeper(pair));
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
        std::optional<GuardedPage> page1, page2;
        try {
            page1.emplace(n);
            page2.emplace(n);
        } catch (const std::runtime_error &e) {
            GTEST_SKIP() << e.what() << ": two blocks of 4 GiB cannot be "
                         << "reserved here (ulimit -v?)";
        }
        unsigned char *p1 = page1->end() - n, *p2 = page2->end() - n;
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
