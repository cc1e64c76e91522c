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
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The tripwire below takes a fault's address from SIGSEGV and changes
// pages' protection in its handler, as Linux allows; its watchpoints are
// the kernel's hardware breakpoints.
#if defined(TAMBRIX_TEST_PAST_4GIB) && defined(__linux__)
#define TAMBRIX_TEST_TRIPWIRE 1
#include <csetjmp>
#include <csignal>
#include <cstdio>

#include <linux/hw_breakpoint.h>
#include <linux/perf_event.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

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
// added to a pointer (which wraps) changes the result.  Multiples of 2^32,
// where size_t is wider, become 0 when cut to 32 bits.
const std::size_t hugeCounts[] = {
    SIZE_MAX,
    SIZE_MAX - 1,
    SIZE_MAX - 16,
    (std::size_t{1} << 31) + 1,
#if SIZE_MAX > UINT32_MAX
    std::size_t{1} << 32,
    SIZE_MAX - UINT32_MAX, // the largest, negative when read as signed
#endif
};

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
    // The pattern in all of page2 again, `by` bytes on: blocks at page
    // offsets `by` bytes apart hold the same bytes.
    void shift(std::size_t by)
    {
        for (std::size_t i = 0; i < page2.size(); ++i)
            page2.begin()[i] = pattern(i + by);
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

// How the two blocks lie against their guards: both blocks end at the
// guard after them (or start at the guard before them), or one of them
// `slack` bytes short of it, so that the blocks sit one to three bytes off
// each other's page offset, in either direction.  Whatever is read past the
// last byte that may be read, or before the first, is read of both blocks:
// the one at its guard faults, however near the other's page edge is.
struct Layout {
    bool atEnd;
    std::size_t slack1, slack2;
};

const Layout layouts[] = {
    {true, 0, 0},  {true, 0, 1},  {true, 0, 2},  {true, 0, 3},  {true, 1, 0},
    {true, 2, 0},  {true, 3, 0},  {false, 0, 0}, {false, 0, 1}, {false, 0, 2},
    {false, 0, 3}, {false, 1, 0}, {false, 2, 0}, {false, 3, 0},
};

// For every position of the first difference and every count from just past
// it to the end of the sweep, and counts far beyond: the result is that
// difference, in both operand orders.  In each layout the difference sits
// on the last readable byte of one block, or of both, and a few bytes
// before the end of the other's page, so any read past it faults; or the
// blocks start on the first readable byte, so any read before them faults.
TEST(Memcmp, FindsTheFirstDifferenceAtEveryPositionAndReadsNoFurther)
{
    GuardedPair pair(2 * sweep);
    unsigned char *begin1 = pair.page1.begin(), *begin2 = pair.page2.begin();
    unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    for (const Layout &l : layouts) {
        SCOPED_TRACE(testing::Message()
                     << (l.atEnd ? "ending " : "starting ") << l.slack1
                     << " and " << l.slack2 << " bytes from the guards");
        // Modulo 2^N, as pattern() takes it.
        pair.shift(l.atEnd ? l.slack2 - l.slack1 : l.slack1 - l.slack2);
        for (std::size_t at = 0; at < sweep; ++at) {
            SCOPED_TRACE(testing::Message() << "difference at " << at);
            unsigned char *p1 =
                l.atEnd ? end1 - l.slack1 - at - 1 : begin1 + l.slack1;
            unsigned char *p2 =
                l.atEnd ? end2 - l.slack2 - at - 1 : begin2 + l.slack2;
            ASSERT_TRUE(checkCounts(Difference(p1, p2, at), at));
        }
    }
}

// The pairs of bytes a comparison could get wrong: each single bit, so
// that no bit of a byte goes unread; 1 apart either way, at the bottom and
// at the top; 255 apart either way, the most; and 80 against 7f either
// way, which a signed comparison orders the other way.
std::vector<std::pair<unsigned char, unsigned char>> differenceKinds()
{
    std::vector<std::pair<unsigned char, unsigned char>> out = {
        {0x41, 0x40}, {0x00, 0x01}, {0xff, 0xfe}, {0xff, 0x00},
        {0x00, 0xff}, {0x80, 0x7f}, {0x7f, 0x80},
    };
    for (int bit = 0; bit < 8; ++bit)
        out.emplace_back(0x3c, static_cast<unsigned char>(0x3c ^ (1 << bit)));
    return out;
}

const std::vector<std::pair<unsigned char, unsigned char>> kinds =
    differenceKinds();

// Each kind of difference at `at`, on the last byte before the guard, with
// counts that put it in every slot of a step, and a huge count.
bool checkKinds(const GuardedPair &pair, std::size_t at)
{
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

// The parts of the loop a difference can fall in: the head; the four-byte
// steps of blocks too short for the wide ones; a round of two wide steps;
// the wide step that ends the last round half-way, when the count of wide
// steps is odd; and the four-byte steps after the wide ones, after a whole
// round or after a half.
enum class Part { head, fours, round, halfway, tailAfterRound, tailAfterHalf };

const char *const partNames[] = {
    "the head",
    "a short block's four-byte steps",
    "a round",
    "the half-way step",
    "the steps after a round",
    "the steps after a half",
};

// A slot of a part: a byte of the head; a byte of the short blocks' first,
// seventh or last step (4 times 3); a byte of a round (64) or of the
// half-way step (32); a byte of the 28 after the wide steps.
struct Place {
    Part part;
    unsigned slot;
};

const unsigned slotsOf[] = {4, 12, 64, 32, 28, 28};

// A difference at position `at`, and the count that puts it at its place.
struct Spot {
    std::size_t at, n;
};

// The position and count that put a difference at `place`: in the round
// that starts `depth` bytes past the head (a multiple of 64), or, for the
// half-way step and the steps after it, in the second round at least; in
// the head, with a count past `depth`; in a short block, at no depth.  The
// head's length, 1 to 4, varies with the slot, so that each slot lies at
// every position modulo 4 of some place.  After the wide steps the block
// ends with the difference's step (odd slots), one step later (slots 2
// modulo 4: a difference in a middle step of every length of those steps),
// or 28 bytes on.
Spot locate(Place place, std::size_t depth)
{
    const std::size_t head = 1 + place.slot % 4;
    const std::size_t through = place.slot / 4 + 1; // steps to its own
    const std::size_t past = place.slot % 2 != 0 ? through
                             : place.slot % 4 == 2
                                 ? std::min<std::size_t>(through + 1, 7)
                                 : 7;
    const std::size_t second = std::max<std::size_t>(depth, 64);
    switch (place.part) {
    case Part::head:
        return {place.slot, depth + 132}; // a head of 4 bytes
    case Part::fours: {
        const std::size_t h = 4 - place.slot % 4;
        const std::size_t step = place.slot / 4 == 0   ? 0
                                 : place.slot / 4 == 1 ? 6
                                                       : 13;
        return {h + std::size_t{4} * step + place.slot % 4, h + 56}; // 14
    }
    case Part::round: // this round and one more, and a few bytes
        return {depth + head + place.slot,
                depth + head + 128 + std::size_t{4} * (place.slot / 4 % 8)};
    case Part::halfway: // the half-way step, and a few bytes
        return {second + head + place.slot,
                second + head + 32 + std::size_t{4} * (place.slot / 4 % 8)};
    case Part::tailAfterRound:
        return {depth + head + 64 + place.slot, depth + head + 64 + 4 * past};
    case Part::tailAfterHalf:
        return {second + head + 32 + place.slot, second + head + 32 + 4 * past};
    }
    return {0, 0};
}

// A count far past the blocks, SIZE_MAX or just under it, with the same
// head as n: the difference is then in the same place, or in a round.
std::size_t hugeLike(std::size_t n)
{
    return SIZE_MAX - (6 - (n - 1) % 4) % 4;
}

// One case of the table of kinds: a kind of difference (an index into
// kinds), at a place, in the round `depth` bytes into the blocks.
struct KindCase {
    std::size_t depth;
    Place place;
    std::size_t kind;
};

// Past 2^31 and 2^32 each call reads gigabytes: there each kind is tried
// once, at one of these places, the i-th kind at the i-th (at 2^32, seven
// kinds on), so that between them they take in every part of the loop that
// long blocks run.  The slots of a round, both ends of either step among
// them, and those of the steps after the wide ones differ from one depth
// to the other.
constexpr Place placesPast2GiB[] = {
    {Part::tailAfterRound, 27}, {Part::tailAfterHalf, 22},
    {Part::tailAfterRound, 0},  {Part::tailAfterHalf, 13},
    {Part::tailAfterRound, 14}, {Part::halfway, 3},
    {Part::halfway, 28},        {Part::round, 0},
    {Part::round, 9},           {Part::round, 18},
    {Part::round, 27},          {Part::round, 36},
    {Part::round, 45},          {Part::round, 54},
    {Part::round, 63},
};
constexpr Place placesPast4GiB[] = {
    {Part::tailAfterHalf, 27}, {Part::tailAfterRound, 21},
    {Part::tailAfterHalf, 1},  {Part::tailAfterRound, 7},
    {Part::tailAfterHalf, 10}, {Part::halfway, 0},
    {Part::halfway, 17},       {Part::round, 31},
    {Part::round, 32},         {Part::round, 5},
    {Part::round, 14},         {Part::round, 23},
    {Part::round, 40},         {Part::round, 49},
    {Part::round, 58},
};

// Past 2^32 the four-byte steps after the wide ones meet ff against 00 and
// 00 against ff as well, which a signed byte, or a difference cut to a
// byte, gets wrong: past 2^31 the places above give them those kinds.
constexpr struct {
    Place place;
    unsigned char v1, v2;
} alsoPast4GiB[] = {
    {{Part::tailAfterRound, 2}, 0xff, 0x00},
    {{Part::tailAfterHalf, 18}, 0x00, 0xff},
};

// The table's cases at a depth: within the first 160 bytes, past 4 KiB and
// past a mebibyte, every kind at every slot of every part (a short block's
// steps at the first only); past 2^31 and 2^32, every kind at the head,
// whose calls return at once, and each kind once at the places above.
std::vector<KindCase> kindCases(std::size_t depth)
{
    std::vector<KindCase> out;
    const bool deep = depth > (std::size_t{1} << 30);
    for (std::size_t kind = 0; kind < kinds.size(); ++kind)
        for (unsigned part = 0; part < std::size(slotsOf); ++part) {
            const Part p = static_cast<Part>(part);
            if ((deep && p != Part::head) || (depth > 0 && p == Part::fours))
                continue;
            for (unsigned slot = 0; slot < slotsOf[part]; ++slot)
                out.push_back({depth, {p, slot}, kind});
        }
    if (deep) {
        const bool past4GiB = depth > (std::size_t{1} << 31);
        const Place *places = past4GiB ? placesPast4GiB : placesPast2GiB;
        for (std::size_t i = 0; i < kinds.size(); ++i) // each kind elsewhere
            out.push_back(
                {depth, places[i], (i + (past4GiB ? 7 : 0)) % kinds.size()});
        for (const auto &[place, v1, v2] : alsoPast4GiB)
            if (past4GiB)
                out.push_back({depth, place,
                               static_cast<std::size_t>(
                                   std::find(kinds.begin(), kinds.end(),
                                             std::pair{v1, v2}) -
                                   kinds.begin())});
    }
    return out;
}

testing::Message describe(const KindCase &c, const Spot &spot)
{
    return testing::Message()
           << int{kinds[c.kind].first} << " against "
           << int{kinds[c.kind].second} << " at " << spot.at << ", slot "
           << c.place.slot << " of "
           << partNames[static_cast<int>(c.place.part)] << ", count " << spot.n;
}

// Whether a case is the one of its slot that takes the `turn`-th kind in
// turn: one kind at every slot of every part, for checks that read a
// mebibyte a call and need every slot more than every kind at each.
bool takesItsTurn(const KindCase &c, std::size_t turn)
{
    return c.kind ==
           (c.place.slot + static_cast<std::size_t>(c.place.part) + turn) %
               kinds.size();
}

// The table's cases at `depth`, each on the last byte before the guard:
// in both operand orders and with a huge count too, or, where each call
// reads a mebibyte, in the kind's order with the case's count.  With a
// distance, block 2 ends that many bytes before its guard, so that the
// blocks lie that far apart modulo a page, their bytes the same only if the
// pair is of zero bytes; each slot then takes one kind.
bool checkKindCases(const GuardedPair &pair, std::size_t depth, bool thorough,
                    std::size_t distance = 0)
{
    unsigned char *end1 = pair.page1.end(), *end2 = pair.page2.end();
    const auto cases = kindCases(depth);
    return std::all_of(cases.begin(), cases.end(), [&](const KindCase &c) {
        if (distance != 0 && !takesItsTurn(c, distance))
            return true;
        const Spot spot = locate(c.place, c.depth);
        testing::Message where = describe(c, spot);
        if (distance != 0)
            where << ", block 2 ending " << distance
                  << " bytes before its guard";
        SCOPED_TRACE(where);
        const auto [v1, v2] = kinds[c.kind];
        const Difference diff(end1 - spot.at - 1, end2 - distance - spot.at - 1,
                              spot.at, v1, v2);
        return thorough ? diff.check(spot.n) && diff.check(hugeLike(spot.n))
                        : diff.checkOne(spot.n, false);
    });
}

// Every kind of difference at every position of the sweep, in both operand
// orders: in blocks of the pattern, of zero bytes (a run of zeros before
// the difference) and of ff bytes (blocks that start ff ff).  Then the
// table's cases within the first 160 bytes and past 4 KiB, on zero pages.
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
    const GuardedPair zeros(8192, 0);
    ASSERT_TRUE(checkKindCases(zeros, 0, true));
    ASSERT_TRUE(checkKindCases(zeros, 4096, true));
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

// What lies past the count: `past1` and `past2` readable bytes, which
// differ between the blocks from right after the count to the last byte
// of the page, then the guard.  With none on one side, that block ends at
// its guard and the other one to three bytes off its page offset.
const std::pair<std::size_t, std::size_t> pastTheCount[] = {
    {1, 1}, {2, 2}, {3, 3}, {4, 4}, {32, 32}, {0, 1},
    {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0},
};

// Equal blocks of zero bytes followed by the bytes of pastTheCount, with
// counts that end in every part of the loop and the longest that fit in
// `most` bytes: the result is 0.
bool checkPastTheCount(std::size_t most)
{
    std::vector<std::size_t> counts;
    for (std::size_t n = 0; n <= 2 * sweep; ++n)
        counts.push_back(n);
    for (std::size_t n = most - 96; n <= most - 32; ++n)
        counts.push_back(n);
    GuardedPair zeros(1, 0);
    unsigned char *last1 = zeros.page1.end(), *last2 = zeros.page2.end();
    for (const auto &[past1, past2] : pastTheCount) {
        SCOPED_TRACE(testing::Message()
                     << past1 << " and " << past2 << " bytes past the count");
        std::memset(last1 - past1, 0x5a, past1);
        std::memset(last2 - past2, 0xa5, past2);
        for (const std::size_t n : counts) {
            const unsigned char *p1 = last1 - past1 - n,
                                *p2 = last2 - past2 - n;
            EXPECT_EQ(TAMBRIX_memcmp(p1, p2, n), 0) << "count " << n;
            EXPECT_EQ(TAMBRIX_memcmp(p2, p1, n), 0) << "count " << n;
            if (testing::Test::HasFailure())
                return false;
        }
        std::memset(last1 - past1, 0, past1);
        std::memset(last2 - past2, 0, past2);
    }
    return true;
}

// Equal blocks that start or end at a guard, for every count up to a
// whole page: all of both is read, and nothing before them or at or past
// the count.  Then equal blocks followed by bytes that differ, right after
// the count and further on: the result is still 0, and the guard after
// them shows that nothing past those bytes is read, nor at or past the
// count of a block that ends at its guard.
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
    ASSERT_TRUE(checkPastTheCount(most));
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

// The table of kinds past a mebibyte, one kind at each slot, on zero pages
// with the blocks 16, 32 and 48 bytes apart modulo 64.
bool checkKindCasesApart()
{
    const GuardedPair zeros((std::size_t{1} << 20) + 4096, 0);
    for (std::size_t distance = 16; distance < 64; distance += 16)
        if (!checkKindCases(zeros, std::size_t{1} << 20, false, distance))
            return false;
    return true;
}

// The difference on the last byte before a guard, at every position from
// 4 to 8 KiB with every count remainder modulo 4, and with the count just
// past the difference or a wide step further on, so a fault that shows only
// every few kilobytes, in any slot of either step, is met; then every
// residue of the position modulo 64 at each depth to a mebibyte, in the
// steps at the end or in a wide one, and the deeper depths.
// Equal blocks of all the sizes to a mebibyte start or end at a guard too.
// Then the table of kinds past a mebibyte, here rather than with the rest of
// it, as its 2,340 calls read gigabytes in all.  One mapping serves all
// depths: the pattern in its last stretch, which holds the blocks up to a
// mebibyte, and zero bytes before, so the deeper blocks start with a long
// run of zeros.  Those blocks lie at the same page offset; last, on zero
// pages, the table past a mebibyte again, one kind at each slot, with the
// blocks 16, 32 and 48 bytes apart modulo 64, which a path of their own
// for some distance would get wrong.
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
    ASSERT_TRUE(checkDeeper(pair) &&
                checkKindCases(pair, std::size_t{1} << 20, false) &&
                checkKindCasesApart());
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

#ifdef TAMBRIX_TEST_PAST_4GIB
// Short blocks, in the mapping of more than 4 GiB at p1, that start up to
// 160 bytes before an address that is a multiple of 2^32 and run across it,
// with a difference on their last byte, against blocks at p2; then two
// blocks exactly 2^32 apart.  An address cut to 32 bits, in a loop's bound
// or a test of the same block, ends the call early or takes them for one.
bool checkAcross4GiB(unsigned char *p1, std::size_t size, unsigned char *p2)
{
    constexpr auto four = std::uint64_t{1} << 32;
    const auto start = reinterpret_cast<std::uintptr_t>(p1 + 256);
    unsigned char *across = p1 + 256 + (four - start % four) % four;
    for (std::size_t n = 2; n <= 160; ++n)
        for (std::size_t k = 1; k < n; ++k) {
            SCOPED_TRACE(testing::Message()
                         << "count " << n << ", " << k << " bytes before 2^32");
            const Difference diff(across - k, p2, n - 1, 0, 1);
            if (!diff.check(n))
                return false;
        }
    unsigned char *far = p1 + static_cast<std::size_t>(four);
    if (far + 160 > p1 + size)
        return false;
    const Difference diff(p1, far, 7, 0xff, 0x00);
    SCOPED_TRACE("blocks 2^32 apart");
    return diff.check(16) && diff.check(160);
}
#endif

// Counts past 4 GiB, on zero pages that cost no memory: equal blocks of
// 2^32 + 4 KiB that end at a guard, then a difference on their last byte.
// A count or an index cut to 32 bits stops early there, or never stops.
// Then blocks across 2^32 in the address space, and 2^32 apart.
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
        const Difference diff(p1, p2, n - 1, 0, 1);
        EXPECT_TRUE(
            diff.checkOne(n, false) && diff.checkOne(SIZE_MAX, true) &&
            checkAcross4GiB(page1->begin(), page1->size(), page2->begin()));
    } else {
        GTEST_SKIP() << "size_t is 32 bits wide here";
    }
#else
    GTEST_SKIP() << "reading 8 GiB a call takes minutes in emulated, "
                    "sanitizer and valgrind runs: native builds only";
#endif
}

#ifdef TAMBRIX_TEST_TRIPWIRE
// What the tripwire's handler needs: each block's first page and its wire
// page, whether the wire has been read, and the address of any other fault.
struct TripwireState {
    std::uintptr_t first[2], wire[2];
    std::size_t page;
    volatile std::sig_atomic_t tripped;
    const void *volatile fault;
    sigjmp_buf jump;
};

TripwireState tripwire;

void protect(std::uintptr_t start, std::size_t len, int how)
{
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    mprotect(reinterpret_cast<void *>(start), len, how);
}

void onTripwireFault(int /*signal*/, siginfo_t *info, void * /*context*/)
{
    TripwireState &s = tripwire;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (int k = 0; k < 2 && s.tripped == 0; ++k)
        if (address - s.wire[k] < s.page) {
            for (int j = 0; j < 2; ++j) {
                protect(s.first[j], s.wire[j] - s.first[j], PROT_NONE);
                protect(s.wire[j], s.page, PROT_READ | PROT_WRITE);
            }
            s.tripped = 1;
            return; // the read is made again, and succeeds
        }
    s.fault = info->si_addr;
    siglongjmp(s.jump, 1);
}

struct TripwireOutcome {
    int result;
    bool tripped;      // the wire was read
    const void *fault; // nullptr, or the address whose read faulted
};

// TAMBRIX_memcmp(p1, p2, n) with a tripwire, a check of the order of reads
// at depths no trace reaches: the page of each block that holds position
// `wire` (a page or more past its start) may not be read.  The first read of
// either makes both readable again and all the blocks' pages before them
// unreadable, so that any later read of an earlier position faults: a read
// that went backwards.  That fault, or any other (a guard's), ends the
// call: the handler jumps out of it with the address read.
TripwireOutcome compareWithTripwire(const unsigned char *p1,
                                    const unsigned char *p2, std::size_t n,
                                    std::size_t wire)
{
    TripwireState &s = tripwire;
    s.page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const unsigned char *blocks[] = {p1, p2};
    for (int k = 0; k < 2; ++k) {
        const auto start = reinterpret_cast<std::uintptr_t>(blocks[k]);
        s.first[k] = start / s.page * s.page;
        s.wire[k] = (start + wire) / s.page * s.page;
    }
    s.tripped = 0;
    s.fault = nullptr;
    struct sigaction action {};
    struct sigaction saved {};
    action.sa_sigaction = onTripwireFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSEGV, &action, &saved) != 0)
        throw std::runtime_error("cannot handle SIGSEGV");
    for (const std::uintptr_t page : s.wire)
        protect(page, s.page, PROT_NONE);
    volatile int result = 0;
    if (sigsetjmp(s.jump, 1) == 0)
        result = TAMBRIX_memcmp(p1, p2, n);
    for (int k = 0; k < 2; ++k)
        protect(s.first[k], s.wire[k] + s.page - s.first[k],
                PROT_READ | PROT_WRITE);
    sigaction(SIGSEGV, &saved, nullptr);
    return {result, s.tripped != 0, s.fault};
}

// What a fault at `address` was, in the blocks at p1 and p2.
testing::Message faultAt(const void *address, const unsigned char *p1,
                         const unsigned char *p2, std::size_t wire)
{
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    const auto b1 = reinterpret_cast<std::uintptr_t>(p1);
    const auto b2 = reinterpret_cast<std::uintptr_t>(p2);
    const int block = a - b2 < a - b1 ? 2 : 1;
    const std::uintptr_t position = a - (block == 2 ? b2 : b1);
    testing::Message m;
    m << "block " << block << " read at position " << position;
    if (position < wire)
        m << ", after position " << wire << ": a read that went backwards";
    else
        m << ", in the guard after it";
    return m;
}

// Where the four-byte steps after the wide ones start, in a block of n
// bytes that takes the wide steps.
std::size_t afterTheWideSteps(std::size_t n)
{
    const std::size_t head = (n - 1) % 4 + 1;
    return head + (n - head) / 32 * 32;
}

// Hardware watchpoints, one a byte, that count this thread's every access
// to those bytes: they see a read within a page, which no guard can.  None
// where the kernel gives none (perf_event_paranoid above 2, say): the
// tripwire's other checks still run, and the first test to find none says
// so.
class Watchpoints {
  public:
    explicit Watchpoints(const std::vector<const unsigned char *> &bytes)
    {
        for (const unsigned char *byte : bytes) {
            perf_event_attr attr{};
            attr.type = PERF_TYPE_BREAKPOINT;
            attr.size = sizeof attr;
            attr.bp_type = HW_BREAKPOINT_RW; // x86 watches no reads alone
            attr.bp_addr = reinterpret_cast<std::uintptr_t>(byte);
            attr.bp_len = HW_BREAKPOINT_LEN_1;
            attr.exclude_kernel = 1;
            attr.exclude_hv = 1;
            const long fd = syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0);
            if (fd < 0)
                break;
            watched_.emplace_back(static_cast<int>(fd), byte);
        }
        static bool said = false;
        if (!bytes.empty() && watched_.size() < bytes.size() && !said) {
            said = true;
            static_cast<void>(std::fputs(
                "no hardware watchpoints here: reads within a page past the "
                "difference are not seen\n",
                stderr));
        }
    }
    Watchpoints(const Watchpoints &) = delete;
    Watchpoints &operator=(const Watchpoints &) = delete;
    ~Watchpoints()
    {
        for (const auto &w : watched_)
            close(w.first);
    }
    // The first watched byte that was read since, or nullptr.
    [[nodiscard]] const unsigned char *read() const
    {
        for (const auto &[fd, byte] : watched_) {
            long long count = 0;
            if (::read(fd, &count, sizeof count) == sizeof count && count != 0)
                return byte;
        }
        return nullptr;
    }

  private:
    std::vector<std::pair<int, const unsigned char *>> watched_;
};

// Where a case lies in its part of the loop: the first position of the
// step of the difference, and of its round (or step, out of the rounds).
struct Within {
    std::size_t step, round;
};

Within within(const KindCase &c, const Spot &spot)
{
    const std::size_t start = spot.at - c.place.slot;
    switch (c.place.part) {
    case Part::round:
        return {start + std::size_t{c.place.slot} / 32 * 32, start};
    case Part::halfway:
        return {start, start};
    default: // after the wide steps: four-byte steps from the hand-over
        return {start + std::size_t{c.place.slot} / 4 * 4, start};
    }
}

// The bytes past the difference that a read within its page would touch,
// in the block at `block`: the next one, the last of its step and of its
// round (after the wide steps, the first of the step after it), and the
// count's last.
std::vector<const unsigned char *> pastTheDifference(const KindCase &c,
                                                     const Spot &spot,
                                                     const unsigned char *block)
{
    const bool after = c.place.part == Part::tailAfterRound ||
                       c.place.part == Part::tailAfterHalf;
    const Within in = within(c, spot);
    const std::size_t stepEnd = in.step + (after ? 3 : 31);
    const std::size_t ends[] = {
        spot.at + 1, stepEnd, after ? stepEnd + 1 : in.round + 63, spot.n - 1};
    std::vector<const unsigned char *> out;
    for (const std::size_t k : ends)
        if (spot.at < k && k < spot.n)
            out.push_back(block + k);
    return out;
}

// TAMBRIX_memcmp(p1, p2, n) under the tripwire at `wire`, with watchpoints
// on `watched`: the result must be `want`, the wire read, and nothing else
// faulted or watched read.
testing::AssertionResult
underTripwire(const unsigned char *p1, const unsigned char *p2, std::size_t n,
              std::size_t wire, int want,
              const std::vector<const unsigned char *> &watched)
{
    const Watchpoints watch(watched);
    const auto got = compareWithTripwire(p1, p2, n, wire);
    if (got.fault != nullptr)
        return testing::AssertionFailure() << faultAt(got.fault, p1, p2, wire);
    if (!got.tripped)
        return testing::AssertionFailure()
               << "position " << wire << " was never read";
    if (got.result != want)
        return testing::AssertionFailure()
               << "the result is " << got.result << ", not " << want;
    if (const unsigned char *byte = watch.read(); byte != nullptr) {
        const auto a = reinterpret_cast<std::uintptr_t>(byte);
        const auto b2 = reinterpret_cast<std::uintptr_t>(p2);
        const bool second = a - b2 < n; // every watched byte is below n
        return testing::AssertionFailure()
               << "position "
               << a - (second ? b2 : reinterpret_cast<std::uintptr_t>(p1))
               << " of block " << (second ? 2 : 1)
               << ", past the difference, was read";
    }
    return testing::AssertionSuccess();
}

// Whether checkTripwired runs a case the way that watches block `watched`'s
// bytes in one page (0: none, the blocks at their guards).
bool takesTheWay(const KindCase &c, const Spot &spot, int watched)
{
    const bool deep = c.depth > (std::size_t{1} << 30);
    if (watched == 2)
        return !deep && takesItsTurn(c, 0);
    const bool odd = c.place.slot % 2 != 0;
    return spot.at < c.depth || !deep || (watched == 1) == odd;
}

// A case of the table of kinds under the tripwire at its depth, on the last
// byte before the guard; one in the head, whose call returns long before
// that, without it.  Each other case runs again with a page starting where
// its round, its step out of the rounds or, after the wide steps, their last
// byte lies, so that its whole round or step is in one page: watchpoints on
// the byte after the difference, the last of its step and of its round, or
// of the step after it, and the count's last byte must see no read; and
// after the wide steps the wire is on that page, so that the hand-over and
// the four-byte steps may read nothing before their last byte once they
// have read it: no step of them goes back over bytes already compared.
// Those are block 1's bytes; a thread has four watchpoints (x86), so past a
// mebibyte one kind at each slot runs a third time, watching block 2's.
// Past 2^31, where each call reads gigabytes, a case takes one of the first
// two ways, the second for an odd slot.
testing::AssertionResult checkTripwired(const GuardedPair &pair,
                                        const KindCase &c)
{
    const Spot spot = locate(c.place, c.depth);
    const auto [v1, v2] = kinds[c.kind];
    const bool after = c.place.part == Part::tailAfterRound ||
                       c.place.part == Part::tailAfterHalf;
    const std::size_t from =
        after ? afterTheWideSteps(spot.n) - 1 : within(c, spot).round;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const int watched : {0, 1, 2}) { // the block watched, in one page
        if (!takesTheWay(c, spot, watched))
            continue;
        const bool inOnePage = watched != 0;
        const std::size_t lead = inOnePage ? page + from : spot.at + 1;
        unsigned char *p1 = pair.page1.end() - lead;
        unsigned char *p2 = pair.page2.end() - lead;
        const Difference diff(p1, p2, spot.at, v1, v2);
        if (spot.at < c.depth)
            return diff.checkOne(spot.n, false) ? testing::AssertionSuccess()
                                                : testing::AssertionFailure()
                                                      << describe(c, spot)
                                                      << ": a wrong result";
        const testing::AssertionResult result = underTripwire(
            p1, p2, spot.n, inOnePage && after ? from : c.depth, v1 - v2,
            inOnePage ? pastTheDifference(c, spot, watched == 1 ? p1 : p2)
                      : std::vector<const unsigned char *>{});
        if (!result) {
            testing::Message where = describe(c, spot);
            if (inOnePage)
                where << ", a page starting at position " << from << ", block "
                      << watched << "'s bytes watched";
            return testing::AssertionFailure()
                   << where << ": " << result.message();
        }
    }
    return testing::AssertionSuccess();
}
#endif

// The cases of the table of kinds at one depth, past a mebibyte, 2^31 or
// 2^32: those in a round (and the head's), or those from the half-way step
// on, where the hand-over from the wide steps runs.  Each set is a test of
// its own, so that they run side by side.
struct DeepCases {
    unsigned log2; // the depth: 20, 31 or 32
    bool rounds;
};

void PrintTo(const DeepCases &d, std::ostream *out)
{
    *out << "2^" << d.log2 << (d.rounds ? ", rounds" : ", ends");
}

// The table of kinds past a mebibyte, 2^31 and 2^32, on blocks of zero
// pages with the tripwire at that depth (where the hand-over from the wide
// steps to the four-byte steps, and those steps, then run) or at the
// hand-over, so that a read that goes back below it faults and fails the
// case at once, and a case that never reads it fails too.  Natively each
// call past 2^32 takes about a second.
class Tripwire : public testing::TestWithParam<DeepCases> {};

std::string depthName(unsigned log2)
{
    switch (log2) {
    case 20:
        return "past1MiB";
    case 31:
        return "past2GiB";
    default:
        return "past4GiB";
    }
}

TEST_P(Tripwire, PositionsOnlyIncreaseAndEveryKindIsFound)
{
#ifndef TAMBRIX_TEST_PAST_4GIB
    GTEST_SKIP() << "reading 8 GiB a call takes minutes in emulated, "
                    "sanitizer and valgrind runs: native builds only";
#elif !defined(TAMBRIX_TEST_TRIPWIRE)
    GTEST_SKIP() << "the tripwire needs the address of a SIGSEGV and "
                    "mprotect in its handler, as on Linux: not tried here";
#else
    if constexpr (SIZE_MAX > UINT32_MAX) {
        const std::size_t depth = std::size_t{1} << GetParam().log2;
        std::optional<GuardedPair> pair;
        try {
            pair.emplace(depth + (std::size_t{1} << 16), 0);
        } catch (const std::runtime_error &e) {
            GTEST_SKIP() << e.what() << ": two blocks of " << depth
                         << " bytes cannot be reserved here (ulimit -v?)";
        }
        for (const KindCase &c : kindCases(depth)) {
            const bool inRounds =
                c.place.part == Part::round || c.place.part == Part::head;
            if (inRounds != GetParam().rounds)
                continue;
            ASSERT_TRUE(checkTripwired(*pair, c));
        }
    } else {
        GTEST_SKIP() << "size_t is 32 bits wide here";
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Memcmp, Tripwire,
    testing::Values(DeepCases{20, false}, DeepCases{20, true},
                    DeepCases{31, false}, DeepCases{31, true},
                    DeepCases{32, false}, DeepCases{32, true}),
    [](const testing::TestParamInfo<DeepCases> &param) {
        return depthName(param.param.log2) +
               (param.param.rounds ? "_rounds" : "_ends");
    });

} // namespace
