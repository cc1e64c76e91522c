/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
#ifndef TAMBRIX_TESTS_CONTRACT_CASES_H
#define TAMBRIX_TESTS_CONTRACT_CASES_H

/* The contract's cases, written once for the C check and the GoogleTest
 * suite. */
#include <stddef.h>

/* Blocks of n bytes, and what TAMBRIX_memcmp(s1, s2, n) returns. */
struct tambrix_block_case {
    const char *s1, *s2;
    size_t n;
    int expected;
};

static const struct tambrix_block_case tambrix_block_cases[] = {
    {"", "", 0, 0},
    {"\x80", "\x7f", 1, 1},    /* bytes are unsigned */
    {"\x00", "\xff", 1, -255}, /* the exact difference, not -1 */
    {"\xff", "\x00", 1, 255},
    {"abc", "abd", 3, -1},
    {"abd", "abc", 3, 1},
    {"xy", "xz", 1, 0},      /* past the count is not compared */
    {"a\0b", "a\0c", 3, -1}, /* a zero byte is an ordinary byte */
    {"\0\0\0\0\0\0\0\x01", "\0\0\0\0\0\0\0\x02", 8, -1},
    {"Abc", "abc", 3, -32}, /* no case folding */
    {"abcdefgh", "abcdefgh", 8, 0},
    {"abcdefgX", "abcdefgY", 8, -1}, /* the last byte counts */
    {"abcAef", "abcZef", 6, 'A' - 'Z'},
    {"\x01\x02\xfe", "\x01\x02\x03", 3, 0xfe - 0x03},
};

#define TAMBRIX_BLOCK_CASES                                                    \
    (sizeof tambrix_block_cases / sizeof tambrix_block_cases[0])

/* Strings for the string functions: letters, bytes of 0x80 and above (which
 * some locales fold), the characters between 'Z' and 'a' (whose order
 * depends on the folding direction), prefixes and the empty string. */
static const char *const tambrix_case_strings[] = {
    "",     "a",    "A",        "b",     "z",     "[",           "_",
    "ab",   "AB",   "abc",      "ABD",   "hello", "HeLLo world", "I",
    "i",    "\xdd", "\xfd",     "\xc4",  "\xe4",  "\xc4x",       "\xe4X",
    "\x80", "\xff", "\xff\x80", "a\xe9", "A\xc9",
};

#define TAMBRIX_CASE_STRINGS                                                   \
    (sizeof tambrix_case_strings / sizeof tambrix_case_strings[0])

#endif
