// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#include "contract_cases.h"

#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <strings.h>

// The sanitizers' runtimes replace strcasecmp and strncasecmp with their own
// ASCII-only versions, so the platform's locale folding is out of reach.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAMBRIX_TEST_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TAMBRIX_TEST_SANITIZER 1
#endif
#endif

namespace {

std::vector<std::size_t> countsFor(const char *s)
{
    const std::size_t len = std::strlen(s);
    std::vector<std::size_t> counts{0, 1, 2, len, len + 1, SIZE_MAX};
    if constexpr (SIZE_MAX > UINT32_MAX) // cut to 32 bits: 0, 1 and 2
        counts.insert(counts.end(), {static_cast<std::size_t>(0x100000000u),
                                     static_cast<std::size_t>(0x100000001u),
                                     static_cast<std::size_t>(0x100000002u)});
    return counts;
}

// Strings of 8 KiB: one body of letters, digits and spaces, in lower case
// and in upper case, ending with nothing more, a, i or \xe4 (A, I or \xc4 in
// upper case), so that two are equal but for case, or differ only at their
// last byte: by a letter, by one's end, or by what a locale folds its own
// way (i and I but in Turkish, \xe4 and \xc4 but in C).  The body has no i,
// which the Turkish locale does not fold to I: it is equal but for case in
// every locale.
std::vector<std::string> longStrings()
{
    std::string lower;
    for (std::size_t k = 0; k < 2 * 4096 + 5; ++k)
        lower += k % 9 == 8 ? ' ' : "abcdefghjklmnopqrstuvwxyz0123"[k % 29];
    std::string upper = lower;
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    std::vector<std::string> out;
    for (const char *end : {"", "a", "i", "\xe4"})
        out.push_back(lower + end);
    for (const char *end : {"", "A", "I", "\xc4"})
        out.push_back(upper + end);
    return out;
}

// A string as a failure names it: a long one by its length and its end.
std::string shown(const char *s)
{
    const std::size_t len = std::strlen(s);
    if (len <= 16)
        return '"' + std::string(s) + '"';
    return std::to_string(len) + " bytes ending \"" + (s + len - 4) + '"';
}

// The wrappers must hand back exactly what the platform gives, magnitude
// included, for every pair in whatever locale is current, of the short
// strings and of the long ones.
void expectSameAsPlatform()
{
    static const std::vector<std::string> longOnes = longStrings();
    std::vector<const char *> strings(std::begin(tambrix_case_strings),
                                      std::end(tambrix_case_strings));
    for (const std::string &s : longOnes)
        strings.push_back(s.c_str());
    for (const char *s1 : strings) {
        for (const char *s2 : strings) {
            SCOPED_TRACE(testing::Message()
                         << shown(s1) << " vs " << shown(s2));
            EXPECT_EQ(TAMBRIX_strcasecmp(s1, s2), strcasecmp(s1, s2));
            for (std::size_t n : countsFor(s1)) {
                SCOPED_TRACE(testing::Message() << "count " << n);
                EXPECT_EQ(TAMBRIX_strncasecmp(s1, s2, n),
                          strncasecmp(s1, s2, n));
            }
        }
    }
}

// setlocale changes the whole process: these tests run one at a time.
// NOLINTBEGIN(concurrency-mt-unsafe)
class CaseCompare : public testing::Test {
  protected:
    void TearDown() override { (void)std::setlocale(LC_ALL, "C"); }
};

TEST_F(CaseCompare, MatchesPlatformInCLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    // A wrapper that normalised its results to -1 and 1 fails here only
    // where the platform's reach further, as glibc's generic code and
    // musl's do.  glibc's SSE4 code for 32-bit x86 returns -1, 0 and 1.
    if (std::abs(strcasecmp("a", "z")) <= 1)
        std::cout << "note: this platform's strcasecmp returns only -1, 0 "
                     "and 1, so normalisation cannot show here\n";
    expectSameAsPlatform();
}

// A locale whose case folding differs from plain ASCII, and the proof that
// it is in effect: two strings it folds together that ASCII does not, and
// optionally two that ASCII folds together and it does not.
struct FoldingLocale {
    const char *name;
    const char *windowsName; // as Windows' C runtime, or Wine's, names it
    const char *same1, *same2;
    const char *differ1, *differ2;
};

void PrintTo(const FoldingLocale &locale, std::ostream *out)
{
    *out << locale.name;
}

class LocaleCaseCompare : public CaseCompare,
                          public testing::WithParamInterface<FoldingLocale> {};

TEST_P(LocaleCaseCompare, MatchesPlatform)
{
#ifdef TAMBRIX_TEST_SANITIZER
    GTEST_SKIP() << "the sanitizer runtime replaces strcasecmp and "
                    "strncasecmp with ASCII-only versions, so locale case "
                    "folding cannot be tested in this build";
#endif
    const FoldingLocale &locale = GetParam();
#if defined(_WIN32) || defined(__wasi__)
    // Windows' C runtime folds as Windows does, and wasi-libc folds ASCII
    // only, which may not show what the locale shows elsewhere: say so, and
    // compare every result anyway.
#ifdef _WIN32
    const char *name = locale.windowsName;
#else
    const char *name = locale.name;
#endif
    if (std::setlocale(LC_ALL, name) == nullptr ||
        strcasecmp(locale.same1, locale.same2) != 0 ||
        (locale.differ1 && strcasecmp(locale.differ1, locale.differ2) == 0))
        std::cout << "note: this C library's " << name
                  << " does not fold as glibc's " << locale.name
                  << " does; comparing in its locale as it stands\n";
#else
    // The locales come from the test fixture that runs localedef.
    ASSERT_NE(std::setlocale(LC_ALL, locale.name), nullptr)
        << "locale " << locale.name << " not found; LOCPATH is "
        << (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "unset");
    ASSERT_EQ(strcasecmp(locale.same1, locale.same2), 0);
    if (locale.differ1) {
        ASSERT_NE(strcasecmp(locale.differ1, locale.differ2), 0);
    }
#endif
    expectSameAsPlatform();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleCaseCompare,
    testing::Values(
        // Turkish: 'I' folds to dotless 'ı' (0xfd), so "I" and "i" differ.
        FoldingLocale{"tr_TR.ISO-8859-9", "Turkish_Turkey.1254", "I", "\xfd",
                      "I", "i"},
        // Latin-1: 'Ä' (0xc4) and 'ä' (0xe4) are one letter.
        FoldingLocale{"de_DE.ISO-8859-1", "German_Germany.1252", "\xc4", "\xe4",
                      nullptr, nullptr}),
    [](const testing::TestParamInfo<FoldingLocale> &test) {
        std::string name = test.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// NOLINTEND(concurrency-mt-unsafe)

} // namespace
