/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * Calls TAMBRIX_memcmp on a table of cases for check_read_trace.py, which
 * runs this program under a tool that records every load (valgrind's
 * lackey) and checks that each call read exactly positions 0 to k of each
 * block, one byte at a time and in increasing order, where k is the first
 * difference or the count minus one.
 *
 * The cases vary the count, each block's alignment modulo 16 and where the
 * first difference falls: in the head, in each slot of a step, across
 * steps, or nowhere.  Printing each case would bury the calls in printf's
 * own loads, so the program tells the checker about each call by loads of
 * its own: just before the call, one byte of each of three tag arrays, at
 * the first block's offset, the second block's offset, and k + 1; just
 * after it, the end marker.  Each loaded value is stored, as valgrind drops
 * a load whose value is unused.  It prints where these arrays are once, and the
 * number of calls at the end.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <tambrix/str.h>

/* Each block starts at a multiple of 64 plus its alignment, with room for
 * the longest case and for reads well past it. */
#define ROOM 512
#define LEAD 64
#define LONGEST 200

static unsigned char room1[ROOM + 64], room2[ROOM + 64];
static volatile unsigned char tag1[ROOM], tag2[ROOM], tag_last[ROOM], done;
static volatile unsigned char seen;

static unsigned char *buf1, *buf2;
static size_t filled1 = SIZE_MAX, filled2 = SIZE_MAX;
static unsigned long calls, failures;

static unsigned char *aligned(unsigned char *p)
{
    return p + (64 - (uintptr_t)p % 64) % 64;
}

static unsigned long long address(const volatile void *p)
{
    return (unsigned long long)(uintptr_t)p;
}

static unsigned char pattern(size_t i)
{
    return (unsigned char)((i * 2654435761u) >> 13);
}

/*
 * Blocks at alignments a1 and a2 that agree up to the count, with the
 * first difference at k (none if k >= n).
 */
static void trace(size_t a1, size_t a2, size_t n, size_t k)
{
    unsigned char *p1 = buf1 + LEAD + a1, *p2 = buf2 + LEAD + a2;
    const size_t last = k < n ? k : n - 1; /* n = 0 reads nothing */
    int want = 0, got;
    size_t i;

    /* The same bytes from each block's start: filled again only when an
     * alignment changes, to keep the trace short. */
    if (a1 != filled1 || a2 != filled2) {
        for (i = 0; i < LONGEST + 32; i++)
            p1[i] = p2[i] = pattern(i);
        filled1 = a1;
        filled2 = a2;
    }
    if (k < n) {
        p2[k] ^= 0x5a;
        want = p1[k] - p2[k];
    }
    seen = tag1[p1 - buf1];
    seen = tag2[p2 - buf2];
    seen = tag_last[last + 1];
    got = TAMBRIX_memcmp(p1, p2, n);
    seen = done;
    calls++;
    if (k < n)
        p2[k] ^= 0x5a;
    if (got != want) {
        fprintf(stderr,
                "FAIL: alignments %zu, %zu, count %zu, difference "
                "at %zu: got %d, want %d\n",
                a1, a2, n, k, got, want);
        failures++;
    }
}

/* Every first difference in a block of n bytes, and none. */
static void every_difference(size_t a1, size_t a2, size_t n)
{
    size_t k;
    for (k = 0; k <= n; k++)
        trace(a1, a2, n, k);
}

int main(void)
{
    static const size_t short_counts[] = {1, 2, 3, 4, 5, 8, 9, 17};
    static const size_t long_counts[] = {40, 63, 64, 65,  66,  67,  80,
                                         95, 96, 97, 127, 128, 129, 200};
    /* The last eight put the 32-byte steps on multiples of 32 in both
     * blocks, then the rounds of two steps on multiples of 64, each for its
     * own head length: there a step or a round that loaded before its exits
     * would meet no page edge. */
    static const size_t pairs[][2] = {{0, 0},   {3, 7},   {15, 1},  {28, 28},
                                      {29, 29}, {30, 30}, {31, 31}, {60, 60},
                                      {61, 61}, {62, 62}, {63, 63}};
    size_t a1, a2, i;

    buf1 = aligned(room1);
    buf2 = aligned(room2);
    printf("trace-marks %x %llx %llx %llx %llx %llx %llx\n", ROOM,
           address(buf1), address(buf2), address(tag1), address(tag2),
           address(tag_last), address(&done));
    fflush(stdout);

    trace(0, 0, 0, 0);
    /* Short blocks at every pair of alignments: the first, middle and
     * last position, and no difference. */
    for (a1 = 0; a1 < 16; a1++)
        for (a2 = 0; a2 < 16; a2++)
            for (i = 0; i < sizeof short_counts / sizeof short_counts[0]; i++) {
                const size_t n = short_counts[i];
                trace(a1, a2, n, 0);
                trace(a1, a2, n, n / 2);
                trace(a1, a2, n, n - 1);
                trace(a1, a2, n, n);
            }
    /* Every difference in every count up to 20, with the blocks equally
     * aligned, and with the first aligned and the second not. */
    for (a1 = 0; a1 < 16; a1++)
        for (i = 1; i <= 20; i++) {
            every_difference(a1, a1, i);
            if (a1 != 0)
                every_difference(0, a1, i);
        }
    /* Longer blocks, around the counts where a loop might change its
     * stride. */
    for (a1 = 0; a1 < sizeof pairs / sizeof pairs[0]; a1++)
        for (i = 0; i < sizeof long_counts / sizeof long_counts[0]; i++)
            every_difference(pairs[a1][0], pairs[a1][1], long_counts[i]);

    printf("trace-calls %lu\n", calls);
    return failures != 0;
}
