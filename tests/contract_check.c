/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * The contract, checked from C with nothing but the C library: the main
 * results of TAMBRIX_memcmp, no read past the first difference, and the
 * string functions equal to the platform's own.
 */
#include "contract_cases.h"
#include "guarded_memory.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <tambrix/str.h>

static int failures;

static void expect(int got, int want, const char *what, size_t at)
{
    if (got != want) {
        fprintf(stderr, "FAIL: %s [%zu]: got %d, want %d\n", what, at, got,
                want);
        failures++;
    }
}

/* Every head length and several steps of four past it. */
#define SWEEP 40

/*
 * Both blocks end at the unreadable page, with the difference on the last
 * readable byte, at every position below SWEEP, and every count from just
 * past it to SWEEP and far beyond: any read ahead faults.  Where only one
 * block can end at a guard, it is enough: both are read at the same
 * positions.  Equal blocks ending there are read exactly to the count.
 */
static void check_no_read_past_difference(void)
{
    const size_t huge[] = {SIZE_MAX, ((size_t)1 << 31) + 1, 1024};
    struct tambrix_guarded g1, g2;
    unsigned char *end1, *end2;
    size_t page, at, n;

    if (!tambrix_guard(&g1, 1) || !tambrix_guard(&g2, 1)) {
        fprintf(stderr, "FAIL: cannot map guarded memory\n");
        failures++;
        return;
    }
    page = g1.size;
    end1 = g1.begin + page;
    end2 = g2.begin + page;
    memset(end1 - page, 'q', page);
    memset(end2 - page, 'q', page);
    end1[-1] = 0x10;
    end2[-1] = 0x90;
    for (at = 0; at < SWEEP; at++) {
        const unsigned char *p1 = end1 - at - 1, *p2 = end2 - at - 1;
        for (n = at + 1; n <= SWEEP + sizeof huge / sizeof huge[0]; n++) {
            const size_t count = n <= SWEEP ? n : huge[n - SWEEP - 1];
            expect(TAMBRIX_memcmp(p1, p2, count), 0x10 - 0x90,
                   "past difference", at);
            expect(TAMBRIX_memcmp(p2, p1, count), 0x90 - 0x10,
                   "past difference, swapped", at);
        }
    }
    end2[-1] = 0x10;
    for (n = 0; n <= 4 * SWEEP; n++) {
        expect(TAMBRIX_memcmp(end1 - n, end2 - n, n), 0, "equal to the end", n);
        expect(TAMBRIX_memcmp(end2 - n, end1 - n, n), 0, "equal to the end", n);
    }
#ifdef __wasm__
    expect(__builtin_wasm_memory_size(0) * 65536 == (size_t)end2, 1,
           "the guard still ends the memory", 0);
#endif
    tambrix_unguard(&g1);
    tambrix_unguard(&g2);
}

static void check_wrappers(void)
{
    const size_t limits[] = {0, 1, 2, 3, SIZE_MAX};
    size_t i, j, k;

    for (i = 0; i < TAMBRIX_CASE_STRINGS; i++) {
        for (j = 0; j < TAMBRIX_CASE_STRINGS; j++) {
            const char *s1 = tambrix_case_strings[i],
                       *s2 = tambrix_case_strings[j];
            const size_t at = i * TAMBRIX_CASE_STRINGS + j;
            expect(TAMBRIX_strcasecmp(s1, s2), strcasecmp(s1, s2), "strcasecmp",
                   at);
            for (k = 0; k < sizeof limits / sizeof limits[0]; k++)
                expect(TAMBRIX_strncasecmp(s1, s2, limits[k]),
                       strncasecmp(s1, s2, limits[k]), "strncasecmp", at);
        }
    }
}

int main(void)
{
    size_t i;

    for (i = 0; i < TAMBRIX_BLOCK_CASES; i++) {
        const struct tambrix_block_case *c = &tambrix_block_cases[i];
        expect(TAMBRIX_memcmp(c->s1, c->s2, c->n), c->expected, "memcmp", i);
        expect(TAMBRIX_memcmp(c->s2, c->s1, c->n), -c->expected,
               "memcmp, swapped", i);
    }
    expect(TAMBRIX_memcmp(NULL, NULL, 0), 0, "memcmp, count 0", 0);
    check_no_read_past_difference();
    check_wrappers();
    if (failures == 0)
        printf("contract check: all passed\n");
    return failures != 0;
}
