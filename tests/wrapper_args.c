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

static void check(int ok, const char *what, int value, size_t n)
{
    if (!ok) {
        fprintf(stderr, "FAIL: %s (result %d, count %zu)\n", what, value, n);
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
    /* Counts a wrapper might clamp, cut to 32 bits or read as signed. */
    const size_t counts[] = {
        0,
        1,
        0x7fffffff,
        (size_t)1 << 31,
        ((size_t)1 << 31) + 1,
        (size_t)(((uint64_t)1 << 32) + 1), /* 1 where size_t has 32 bits */
        SIZE_MAX - 1,
        SIZE_MAX,
    };
    static const char first[] = "first", second[] = "SECOND";
    size_t i, j;

    for (i = 0; i < sizeof results / sizeof results[0]; i++) {
        result = results[i];
        check_strcasecmp(first, second, result);
        check_strcasecmp(second, first, result);
        check_strcasecmp(first, first, result);
        for (j = 0; j < sizeof counts / sizeof counts[0]; j++) {
            check_strncasecmp(first, second, counts[j], result);
            check_strncasecmp(second, first, counts[j], result);
            check_strncasecmp(first, first, counts[j], result);
        }
    }
    if (failures == 0)
        printf("wrapper arguments: all passed\n");
    return failures != 0;
}
#endif
