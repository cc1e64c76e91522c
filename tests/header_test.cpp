// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#include <tambrix/str.h>

// The operand of noexcept is never evaluated, so this checks the declaration alone and calls
// nothing.
static_assert(noexcept(TAMBRIX_memcmp(nullptr, nullptr, 0)),
              "C functions never throw");
static_assert(noexcept(TAMBRIX_strcasecmp("", "")), "never throws");
static_assert(noexcept(TAMBRIX_strncasecmp("", "", 0)), "never throws");

int header_test();

int header_test()
{
    // Adds -1, 0 and a negative value: the sum is below zero.
    return TAMBRIX_memcmp("a", "b", 1) + TAMBRIX_strcasecmp("a", "A") +
           TAMBRIX_strncasecmp("a", "b", 1);
}
