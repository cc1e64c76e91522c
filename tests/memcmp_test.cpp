// SPDX-License-Identifier: MIT
#include "guarded_page.h"

#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// For every position of the first difference, on the last readable byte of
// both blocks, and every count from just past it to the end of the sweep,
// and counts far beyond: the result is that difference, in both operand
// orders, and any read past it faults.
TEST(Memcmp, FindsTheFirstDifferenceAtEveryPositionAndReadsNoFurther)
{
    GuardedPage page1, page2;
    page1.fill(0);
    page2.fill(0);
    unsigned char *end1 = page1.guard(), *end2 = page2.guard();
    for (std::size_t i = 1; i <= sweep; ++i) // equal, and not all alike
        end1[-static_cast<std::ptrdiff_t>(i)] =
            end2[-static_cast<std::ptrdiff_t>(i)] =
                static_cast<unsigned char>(i * 7 + 3);
    const std::size_t huge[] = {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 16,
                                (std::size_t{1} << 31) + 1, page1.size() + 1};
    for (std::size_t at = 0; at < sweep; ++at) {
        const auto v1 = static_cast<unsigned char>(at * 37 + 1);
        const auto v2 = static_cast<unsigned char>(v1 ^ 0xa5);
        end1[-1] = v1;
        end2[-1] = v2;
        const unsigned char *p1 = end1 - at - 1, *p2 = end2 - at - 1;
        auto check = [&](std::size_t n) {
            SCOPED_TRACE(testing::Message()
                         << "difference at " << at << ", count " << n);
            ASSERT_EQ(TAMBRIX_memcmp(p1, p2, n), v1 - v2);
            ASSERT_EQ(TAMBRIX_memcmp(p2, p1, n), v2 - v1);
        };
        for (std::size_t n = at + 1; n <= sweep; ++n)
            check(n);
        for (std::size_t n : huge)
            check(n);
    }
}

// Equal blocks that end at the page end, for every count up to the whole
// page: all of both is read, and nothing at or past the count.
TEST(Memcmp, EqualBlocksAreReadExactlyToTheCount)
{
    GuardedPage page1, page2;
    unsigned char *base1 = page1.fill(0), *base2 = page2.fill(0);
    for (std::size_t i = 0; i < page1.size(); ++i)
        base1[i] = static_cast<unsigned char>(i * 7 + 3);
    std::memcpy(base2, base1, page1.size());
    const unsigned char *end1 = page1.guard(), *end2 = page2.guard();
    page1.seal();
    page2.seal();
    for (std::size_t n = 0; n <= page1.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "count " << n);
        ASSERT_EQ(TAMBRIX_memcmp(end1 - n, end2 - n, n), 0);
        ASSERT_EQ(TAMBRIX_memcmp(end2 - n, end1 - n, n), 0);
    }
}

TEST(Memcmp, CountZeroReadsNeitherBlock)
{
    GuardedPage page;
    EXPECT_EQ(TAMBRIX_memcmp(page.guard(), page.guard() + 1, 0), 0);
    EXPECT_EQ(TAMBRIX_memcmp(nullptr, nullptr, 0), 0);
    EXPECT_EQ(TAMBRIX_memcmp(nullptr, page.guard(), 0), 0);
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

} // namespace
