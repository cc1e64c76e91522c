#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Letters, bytes of 0x80 and above (which some locales fold), the
// characters between 'Z' and 'a' (whose order depends on the folding
// direction), prefixes and the empty string.
const char *const strings[] = {
    "",     "a",    "A",        "b",     "z",     "[",           "_",
    "ab",   "AB",   "abc",      "ABD",   "hello", "HeLLo world", "I",
    "i",    "\xdd", "\xfd",     "\xc4",  "\xe4",  "\xc4x",       "\xe4X",
    "\x80", "\xff", "\xff\x80", "a\xe9", "A\xc9",
};

std::vector<std::size_t> countsFor(const char *s)
{
    const std::size_t len = std::strlen(s);
    std::vector<std::size_t> counts{0, 1, 2, len, len + 1, SIZE_MAX};
    if constexpr (SIZE_MAX > UINT32_MAX) // cut to 32 bits, these become 1 and 2
        counts.insert(counts.end(), {static_cast<std::size_t>(0x100000001u),
                                     static_cast<std::size_t>(0x100000002u)});
    return counts;
}

// The wrappers must hand back exactly what the platform gives, magnitude
// included, for every pair in whatever locale is current.
void expectSameAsPlatform()
{
    for (const char *s1 : strings) {
        for (const char *s2 : strings) {
            SCOPED_TRACE(testing::Message()
                         << '"' << s1 << "\" vs \"" << s2 << '"');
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

    // Locales come from the test fixture that runs localedef into LOCPATH.
    static void useLocale(const char *name)
    {
#ifdef TAMBRIX_TEST_SANITIZER
        GTEST_SKIP() << "the sanitizer runtime replaces strcasecmp and "
                        "strncasecmp with ASCII-only versions, so locale "
                        "case folding cannot be tested in this build";
#endif
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr)
            << "locale " << name << " not found; LOCPATH is "
            << (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "unset");
    }
};

TEST_F(CaseCompare, MatchesPlatformInCLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    // Any sign-preserving normalisation would still pass a test whose
    // platform results were all -1, 0 or 1.
    ASSERT_LT(strcasecmp("a", "z"), -1);
    expectSameAsPlatform();
}

// In Turkish, 'I' folds to dotless 'ı' (0xfd), so "I" and "i" differ.
TEST_F(CaseCompare, MatchesPlatformInTurkishLatin5)
{
    useLocale("tr_TR.ISO-8859-9");
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NE(strcasecmp("I", "i"), 0);
    ASSERT_EQ(strcasecmp("I", "\xfd"), 0);
    expectSameAsPlatform();
}

// In Latin-1, 'Ä' (0xc4) and 'ä' (0xe4) are one letter in two cases.
TEST_F(CaseCompare, MatchesPlatformInGermanLatin1)
{
    useLocale("de_DE.ISO-8859-1");
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(strcasecmp("\xc4", "\xe4"), 0);
    expectSameAsPlatform();
}

// NOLINTEND(concurrency-mt-unsafe)

} // namespace
