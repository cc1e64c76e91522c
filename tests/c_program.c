/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * A C program that links tambrix.  Calls go through volatile pointers, so
 * each function keeps an out-of-line copy even when the link optimises
 * across objects; that copy is what the checks read.
 */
#include <tambrix/str.h>

static int (*volatile memcmp_fn)(const void *, const void *,
                                 size_t) = TAMBRIX_memcmp;
static int (*volatile strcasecmp_fn)(const char *,
                                     const char *) = TAMBRIX_strcasecmp;
static int (*volatile strncasecmp_fn)(const char *, const char *,
                                      size_t) = TAMBRIX_strncasecmp;

int main(void)
{
    return memcmp_fn("abcdefgh\x01", "abcdefgh\xff", 9) != 1 - 255 ||
           strcasecmp_fn("Hello", "hELLO") != 0 ||
           strncasecmp_fn("abcX", "ABCy", 3) != 0;
}
