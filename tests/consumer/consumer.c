/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/* A downstream C program: uses every function and checks its result. */
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <tambrix/str.h>

/* Every check runs whatever the earlier ones gave: a failure is printed to stderr and counted
   here, and the count alone decides the exit status. */
static int failures;

static void check(int ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "FAIL: %s\n", what);
        failures++;
    }
}

int main(void)
{
    /* As signed chars these would give -128 - 127 = -255; read as unsigned, 128 - 127 = 1. */
    check(TAMBRIX_memcmp("\x80", "\x7f", 1) == 1, "memcmp unsigned");
    check(TAMBRIX_memcmp("\x00", "\xff", 1) == -255, "memcmp magnitude");
    check(TAMBRIX_memcmp(NULL, NULL, 0) == 0, "memcmp count 0");
    check(TAMBRIX_strcasecmp("Hello", "hELLO") == 0, "strcasecmp equal");
    check(TAMBRIX_strcasecmp("a", "Z") == strcasecmp("a", "Z"),
          "strcasecmp as platform");
    /* The limit of 3 stops before X and y, which differ even without case. */
    check(TAMBRIX_strncasecmp("abcX", "ABCy", 3) == 0, "strncasecmp prefix");
    check(TAMBRIX_strncasecmp("abcX", "ABCy", 4) ==
              strncasecmp("abcX", "ABCy", 4),
          "strncasecmp as platform");
    if (failures == 0)
        printf("C consumer: all checks passed\n");
    return failures != 0;
}
