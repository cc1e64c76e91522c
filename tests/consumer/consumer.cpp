// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
// A downstream C++ program: uses every function and checks its result.
#include <tambrix/str.h>

#include <cstdio>
#include <strings.h>

// The noexcept promise is checked while compiling, as noexcept never evaluates its operand; the
// results are checked at run time, where failures are counted into the exit status.
static_assert(noexcept(TAMBRIX_memcmp(nullptr, nullptr, 0)),
              "the C functions are noexcept in C++");

int main()
{
    int failures = 0;
    auto check = [&](bool ok, const char *what) {
        if (!ok) {
            std::fprintf(stderr, "FAIL: %s\n", what);
            ++failures;
        }
    };
    const unsigned char a[] = {1, 2, 0xfe}, b[] = {1, 2, 0x03};
    // The third bytes decide: 254 - 3 = 251, positive because bytes count as unsigned.
    check(TAMBRIX_memcmp(a, b, sizeof a) == 0xfe - 0x03, "memcmp");
    check(TAMBRIX_memcmp(b, a, 2) == 0, "memcmp prefix");
    check(TAMBRIX_strcasecmp("ABC", "abd") == strcasecmp("ABC", "abd"),
          "strcasecmp as platform");
    // Two characters leave out C and d, which would differ.
    check(TAMBRIX_strncasecmp("ABC", "abd", 2) == 0, "strncasecmp");
    if (failures == 0)
        std::puts("C++ consumer: all checks passed");
    return failures != 0;
}
