// SPDX-License-Identifier: MIT
#include "guarded_page.h"

#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <cstdint>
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

// The first difference sits on the last readable byte, and the count claims
// far more: any read beyond the difference faults.
TEST(Memcmp, ReadsNothingPastTheFirstDifference)
{
    GuardedPage page1, page2;
    const std::size_t page = page1.size();
    const std::size_t counts[] = {SIZE_MAX, (std::size_t{1} << 31) + 1,
                                  page + 1};
    for (std::size_t common : {std::size_t{0}, std::size_t{1}, std::size_t{2},
                               std::size_t{7}, std::size_t{100}, page - 1}) {
        page1.fill('q');
        page2.fill('q');
        *(page1.guard() - 1) = 0x10;
        *(page2.guard() - 1) = 0x90;
        const auto *p1 = page1.guard() - common - 1;
        const auto *p2 = page2.guard() - common - 1;
        for (std::size_t n : counts) {
            SCOPED_TRACE(testing::Message()
                         << "common prefix " << common << ", count " << n);
            EXPECT_EQ(TAMBRIX_memcmp(p1, p2, n), 0x10 - 0x90);
            EXPECT_EQ(TAMBRIX_memcmp(p2, p1, n), 0x90 - 0x10);
        }
    }
}

TEST(Memcmp, EqualWholePagesReadExactlyToTheCount)
{
    GuardedPage page1, page2;
    const auto *p1 = page1.fill(0xa5);
    const auto *p2 = page2.fill(0xa5);
    page1.seal();
    page2.seal();
    EXPECT_EQ(TAMBRIX_memcmp(p1, p2, page1.size()), 0);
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
