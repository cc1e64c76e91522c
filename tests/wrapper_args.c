/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * The string wrappers' arguments as the platform receives them.  This
 * program supplies its own strcasecmp and strncasecmp, to which the
 * library's calls bind in its place of the C library's; they record what
 * they are given and return a chosen value.  Both pointers and the count
 * must arrive unchanged, in order and at full width, and that value must
 * come back unchanged.
 */
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <tambrix/str.h>

#ifdef _WIN32
/*
 * MinGW-w64's strcasecmp and strncasecmp are inline calls of the C runtime's
 * _stricmp and _strnicmp, which the library imports from the runtime's DLL:
 * no program can stand in for them.
 */
int main(void)
{
    printf("wrapper arguments: not checked on Windows, where the wrappers "
           "reach _stricmp and _strnicmp in the C runtime's DLL\n");
    return 77;
}
#else
int strcasecmp(const char *s1, const char *s2);
int strncasecmp(const char *s1, const char *s2, size_t n);

/*
 * Volatile, because compilers take the C library's strcasecmp to write
 * nothing: after link-time optimisation they would read what was stored
 * here before the call.
 */
static volatile struct {
    const char *s1, *s2;
    size_t n;
    int calls;
    const char *called; /* which of the two */
} got;
static int result;

int strcasecmp(const char *s1, const char *s2)
{
    got.s1 = s1;
    got.s2 = s2;
    got.calls++;
    got.called = "strcasecmp";
    return result;
}

int strncasecmp(const char *s1, const char *s2, size_t n)
{
    got.s1 = s1;
    got.s2 = s2;
    got.n = n;
    got.calls++;
    got.called = "strncasecmp";
    return result;
}

static int failures;
static size_t pair; /* which of main's pairs of strings */

static void check(int ok, const char *what, int value, size_t n)
{
    if (!ok) {
        fprintf(stderr, "FAIL: %s (pair %zu, result %d, count %zu)\n", what,
                pair, value, n);
        failures++;
    }
}

/* Each call makes one call of the function of its own name, and passes a
 * and b, whichever order they come in (or the same string twice), and the
 * count. */
static void check_strcasecmp(const char *a, const char *b, int r)
{
    got.calls = 0;
    got.called = "";
    check(TAMBRIX_strcasecmp(a, b) == r, "strcasecmp result", r, 0);
    check(got.calls == 1 && strcmp((const char *)got.called, "strcasecmp") == 0,
          "strcasecmp calls strcasecmp once", r, 0);
    check(got.s1 == a && got.s2 == b, "strcasecmp arguments", r, 0);
}

static void check_strncasecmp(const char *a, const char *b, size_t n, int r)
{
    got.calls = 0;
    got.called = "";
    got.n = n ^ 1;
    check(TAMBRIX_strncasecmp(a, b, n) == r, "strncasecmp result", r, n);
    check(got.calls == 1 &&
              strcmp((const char *)got.called, "strncasecmp") == 0,
          "strncasecmp calls strncasecmp once", r, n);
    check(got.s1 == a && got.s2 == b && got.n == n, "strncasecmp arguments", r,
          n);
}

int main(void)
{
    /* Magnitudes a wrapper might clamp or negate, and 148, which glibc
     * returns for "I" against "i" in a Turkish locale. */
    static const int results[] = {0, 1, -1, 148, -148, INT_MAX, INT_MIN};
    /* Counts a wrapper might clamp, cut to 32 bits or read as signed, and
     * small ones: 0, which a wrapper might answer by itself, and counts
     * that run past the strings' ends (none of the strings below is longer
     * than 6 bytes). */
    const size_t counts[] = {
        0,
        1,
        2,
        7,
        0x7fffffff,
        (size_t)1 << 31,
        ((size_t)1 << 31) + 1,
        (size_t)((uint64_t)1 << 32),       /* 0 where size_t has 32 bits */
        (size_t)(((uint64_t)1 << 32) + 1), /* 1 where size_t has 32 bits */
        SIZE_MAX - 1,
        SIZE_MAX,
    };
    /* Arrays, not string literals, which a compiler may merge: equal strings
     * sit at two addresses. */
    static const char first[] = "first", second[] = "SECOND",
                      first_again[] = "first", first_upper[] = "FIRST",
                      empty[] = "", empty_again[] = "", bracket[] = "[",
                      underscore[] = "_", high[] = "\x80\xff",
                      high_again[] = "\x80\xff", e_acute[] = "\xe9t\xe9",
                      e_acute_upper[] = "\xc9T\xc9";
    /* Pairs a wrapper might answer by itself, without the platform: two
     * empty strings, or one; equal strings at two addresses, one address
     * twice, and strings equal but for case; two different non-letters,
     * which fold to themselves; bytes of 0x80 and above, which only the
     * locale may fold. */
    static const struct {
        const char *a, *b;
    } pairs[] = {
        {first, second},       {second, first},       {first, first},
        {empty, empty_again},  {empty, empty},        {empty, first},
        {second, empty},       {first, first_again},  {first_upper, first},
        {bracket, underscore}, {underscore, bracket}, {high, high_again},
        {high, high},          {high, e_acute},       {e_acute, e_acute_upper},
    };
    size_t i, j;

    for (i = 0; i < sizeof results / sizeof results[0]; i++) {
        result = results[i];
        for (pair = 0; pair < sizeof pairs / sizeof pairs[0]; pair++) {
            const char *a = pairs[pair].a, *b = pairs[pair].b;
            check_strcasecmp(a, b, result);
            for (j = 0; j < sizeof counts / sizeof counts[0]; j++)
                check_strncasecmp(a, b, counts[j], result);
        }
    }
    if (failures == 0)
        printf("wrapper arguments: all passed\n");
    return failures != 0;
}
#endif
