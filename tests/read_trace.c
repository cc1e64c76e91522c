/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/*
 * Calls TAMBRIX_memcmp on a table of cases for check_read_trace.py, which
 * runs this program under a tool that records every load (valgrind's
 * lackey) and checks that each call read exactly positions 0 to k of each
 * block, one byte at a time and in increasing order, where k is the first
 * difference or the count minus one.
 *
 * The cases reach every part of the loop: the head of 1 to 4 bytes, the
 * four-byte steps of short blocks, the rounds of two 32-byte steps from 64
 * bytes on (one, two and many rounds, and odd counts of steps, which end
 * half-way through a round), and the four-byte steps after them, with every
 * remainder.  The counts lie on each side of every threshold, up to blocks
 * of 4 KiB and 64 KiB and a few bytes either way.  The first difference
 * falls in the head, in every slot of an early and of a late round, in the
 * half-way step, in the steps after the rounds, or nowhere.  The blocks
 * lie at pairs of alignments modulo 64 at odd and even distances, either
 * block the further on and either block the lower in memory, and at the
 * alignments that put every round on a multiple of 64 in both blocks,
 * where a round loaded before its exits would meet no page edge.
 *
 * Short blocks at every pair of alignments modulo 16, and every difference
 * in blocks of up to 200 bytes at even distances, agree past the count.
 * In the other cases the blocks mostly differ right after the count and
 * further on, where nothing may be read and the result is that of the
 * first count bytes.  The trace holds some six lines for each position
 * compared, and a hundred for each call, and the test's time is the
 * trace's length: the deep cases are chosen, every slot of one late round
 * and a few places in the long blocks, rather than swept.
 *
 * Printing each case would bury the calls in printf's own loads, so the
 * program tells the checker about each call by loads of its own: just
 * before the call, one byte of each of three tag arrays, at the offset of
 * the first block in the rooms, at that of the second block, and at k + 1;
 * just after it, the end marker.  Each loaded value is stored, as valgrind
 * drops a load whose value is unused.  It prints where the rooms and these
 * arrays are once, and the number of calls at the end.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <tambrix/str.h>

/* Blocks of this many bytes or more take the wide steps (TAMBRIX_WIDE in
 * src/str.cpp), 32 bytes each, two to a round. */
#define WIDE 64

/* Each block starts in its own room, at LEAD plus its alignment modulo 64,
 * with room for the longest case and for reads well past it.  The rooms
 * lie one after the other, each of a multiple of 64 bytes. */
#define LONGEST (65536 + 8)
#define LEAD 64
#define ROOM (65536 + 5 * 64)

/* The bytes past the count that differ in the cases that say so: the next
 * one, and two further on, past a four-byte and a 32-byte step. */
#define PAST1 7
#define PAST2 40

static unsigned char rooms[2 * ROOM + 64], pattern[ROOM];
static volatile unsigned char tag1[2 * ROOM], tag2[2 * ROOM],
    tag_last[LONGEST + 1], done;
static volatile unsigned char seen;

static unsigned char *base, *filled1, *filled2;
static size_t filled;
static unsigned long calls, failures;

/* Run as "S/K", the program makes only every K-th case from the S-th on,
 * so that K copies of it under the tracer share the cases between them. */
static unsigned long shard, shards = 1, cases;

static unsigned long long address(const volatile void *p)
{
    return (unsigned long long)(uintptr_t)p;
}

/* The pattern from the start of each block to length bytes.  glibc copies
 * a large block with rep movsb, which valgrind runs a byte at a time, each
 * byte three lines of the trace; pieces of 1 KiB are copied a word or a
 * vector at a time, in an eighth of that or less.  Out of line, as most
 * calls need no filling. */
__attribute__((noinline)) static void fill(unsigned char *p1, unsigned char *p2,
                                           size_t length)
{
    size_t i;
    for (i = 0; i < length; i += 1024) {
        const size_t piece = length - i < 1024 ? length - i : 1024;
        memcpy(p1 + i, pattern + i, piece);
        memcpy(p2 + i, pattern + i, piece);
    }
    filled1 = p1;
    filled2 = p2;
    filled = length;
}

/*
 * Blocks at alignments a1 and a2, the first in the lower room unless
 * swapped, that agree up to the count, with the first difference at k
 * (none if k >= n); past the count they agree too, or, if past is set,
 * differ at n, n + PAST1 and n + PAST2.  The harness's own loads and
 * instructions are lines of the trace too, so it does little per call.
 */
static void trace(size_t a1, size_t a2, int swapped, size_t n, size_t k,
                  int past)
{
    unsigned char *p1 = base + (swapped ? ROOM : 0) + LEAD + a1;
    unsigned char *p2 = base + (swapped ? 0 : ROOM) + LEAD + a2;
    const size_t last = k < n ? k : n - 1; /* n = 0 reads nothing */
    int want = 0, got;

    if (cases++ % shards != shard)
        return;
    /* Filled again only when a block moves or is too short. */
    if (p1 != filled1 || p2 != filled2 || n + 128 > filled)
        fill(p1, p2, (n < 200 ? 200 : n) + 128);
    if (k < n) {
        p2[k] ^= 0x5a;
        want = p1[k] - p2[k];
    }
    if (past) {
        p2[n] ^= 0x81;
        p2[n + PAST1] ^= 0x81;
        p2[n + PAST2] ^= 0x81;
    }
    seen = tag1[p1 - base];
    seen = tag2[p2 - base];
    seen = tag_last[last + 1];
    got = TAMBRIX_memcmp(p1, p2, n);
    seen = done;
    calls++;
    if (k < n)
        p2[k] ^= 0x5a;
    if (past) {
        p2[n] ^= 0x81;
        p2[n + PAST1] ^= 0x81;
        p2[n + PAST2] ^= 0x81;
    }
    if (got != want) {
        fprintf(stderr,
                "FAIL: alignments %zu, %zu%s, count %zu, difference "
                "at %zu%s: got %d, want %d\n",
                a1, a2, swapped ? " (second block lower)" : "", n, k,
                past ? ", and past the count" : "", got, want);
        failures++;
    }
}

/* Every first difference in a block of n bytes, and none. */
static void every_difference(size_t a1, size_t a2, size_t n)
{
    size_t k;
    for (k = 0; k <= n; k++)
        trace(a1, a2, 0, n, k, 0);
}

/* Where the parts of a block of n bytes begin: the head is 1 to 4 bytes,
 * then come the wide steps, if any, then the four-byte steps to n. */
static size_t head_of(size_t n)
{
    return (n - 1) % 4 + 1;
}

static size_t steps_of(size_t n)
{
    return n < WIDE ? 0 : (n - head_of(n)) / 32;
}

static size_t fours_of(size_t n)
{
    return head_of(n) + 32 * steps_of(n);
}

/* The rounds of a block of n bytes start here: a pair of alignments is
 * given relative to these. */
static size_t on_rounds(size_t n)
{
    return (64 - head_of(n)) % 64;
}

/* Block 1 and block 2 at on_rounds(n) plus d1 and d2 (modulo 64), the
 * second in the lower room if swapped. */
struct pair {
    size_t d1, d2;
    int swapped;
};

static void at(const struct pair *w, size_t n, size_t k, int past)
{
    trace((on_rounds(n) + w->d1) % 64, (on_rounds(n) + w->d2) % 64, w->swapped,
          n, k, past);
}

/* The first difference at each position from..to - 1 (those below n), the
 * blocks differing past the count too. */
static void each(const struct pair *w, size_t n, size_t from, size_t to)
{
    for (; from < to && from < n; from++)
        at(w, n, from, 1);
}

/* The start of round r of the wide steps. */
static size_t round_at(size_t n, size_t r)
{
    return head_of(n) + 64 * r;
}

/* No difference below the count, with the blocks alike past it and
 * differing past it, and a difference in the last byte only. */
static void ends(const struct pair *w, size_t n)
{
    at(w, n, n, 0);
    at(w, n, n, 1);
    at(w, n, n - 1, 1);
}

/* Every slot of the head, of the first round and of the last whole one (or
 * of the one step there is), of the half-way step, and of the four-byte
 * steps after the rounds, and the ends. */
static void every_slot(const struct pair *w, size_t n)
{
    const size_t steps = steps_of(n), rounds = steps / 2;
    each(w, n, 0, round_at(n, rounds > 0 ? 1 : 0));
    if (rounds > 1)
        each(w, n, round_at(n, rounds - 1), round_at(n, rounds));
    if (steps % 2 != 0)
        each(w, n, round_at(n, rounds), round_at(n, rounds) + 32);
    each(w, n, fours_of(n), n);
    ends(w, n);
}

/* In a long block: the first slot, one of the second step and the last
 * of the last whole round, the first and the last slot of the half-way
 * step, the first of the four-byte steps after them, no difference below
 * the count (the blocks differing past it) and one in the last byte. */
static void sampled(const struct pair *w, size_t n)
{
    const size_t steps = steps_of(n), late = round_at(n, steps / 2 - 1);
    at(w, n, late, 1);
    at(w, n, late + 33, 1);
    at(w, n, late + 63, 1);
    if (steps % 2 != 0) {
        at(w, n, late + 64, 1);
        at(w, n, late + 64 + 31, 1);
    }
    if (fours_of(n) < n)
        at(w, n, fours_of(n), 1);
    at(w, n, n, 1);
    at(w, n, n - 1, 1);
}

int main(int argc, char **argv)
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
    /* Relative to the rounds' alignment: the same; odd distances, either
     * block the further on; even distances, either block the further on;
     * neither block on the rounds.  Either block is the lower.  The deeper
     * cases take the first four. */
    static const struct pair apart[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1},
                                        {0, 2, 1}, {6, 0, 0}, {13, 2, 1}};
    /* Blocks of 4 KiB and 64 KiB and a few bytes either way: an odd or an
     * even count of steps, with none, one or seven four-byte steps after
     * them, and a pair of alignments for each. */
    static const struct {
        size_t n, pair;
    } kib4[] = {{4093, 0}, {4096, 1}, {4097, 2}, {4102, 3}},
      kib64[] = {{65533, 0}, {65542, 2}};
    size_t a1, a2, i, j, h, t;

    if (argc > 1 && (sscanf(argv[1], "%lu/%lu", &shard, &shards) != 2 ||
                     shards == 0 || shard >= shards)) {
        fprintf(stderr, "usage: %s [S/K], S < K\n", argv[0]);
        return 2;
    }
    base = rooms + (64 - (uintptr_t)rooms % 64) % 64;
    /* Bytes that differ from their neighbours, repeated every 4099 bytes:
     * computing each of them would take a good part of the trace. */
    for (i = 0; i < 4099; i++)
        pattern[i] = (unsigned char)((i * 2654435761u) >> 13);
    for (; i < ROOM; i += 1024)
        memcpy(pattern + i, pattern + i - 4099,
               ROOM - i < 1024 ? ROOM - i : 1024);
    printf("trace-marks %x %llx %llx %llx %llx %llx\n", ROOM, address(base),
           address(tag1), address(tag2), address(tag_last), address(&done));
    fflush(stdout);

    trace(0, 0, 0, 0, 0, 0);
    /* Short blocks at every pair of alignments: the first, middle and
     * last position, and no difference. */
    for (a1 = 0; a1 < 16; a1++)
        for (a2 = 0; a2 < 16; a2++)
            for (i = 0; i < sizeof short_counts / sizeof short_counts[0]; i++) {
                const size_t n = short_counts[i];
                trace(a1, a2, 0, n, 0, 0);
                trace(a1, a2, 0, n, n / 2, 0);
                trace(a1, a2, 0, n, n - 1, 0);
                trace(a1, a2, 0, n, n, 0);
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

    /* Short blocks and those on each side of 64 bytes, at odd distances in
     * either order: every difference, the blocks differing past the count
     * too. */
    for (j = 1; j <= 2; j++)
        for (i = 1; i <= 66; i += i == 20 ? 42 : 1) {
            each(&apart[j], i, 0, i);
            ends(&apart[j], i);
        }
    /* Every head length with every count of four-byte steps after the
     * rounds, the steps odd or even in count (one round, or one and a
     * half): the last slot of the rounds and the first after them. */
    for (j = 0; j < 4; j++)
        for (h = 1; h <= 4; h++)
            for (t = 0; t < 8; t++) {
                const size_t n = h + 32 * (2 + (h + t) % 2) + 4 * t;
                at(&apart[j], n, fours_of(n) - 1, 1);
                if (t > 0)
                    at(&apart[j], n, fours_of(n), 1);
                ends(&apart[j], n);
            }
    /* Every slot of a block of one round and a half with three four-byte
     * steps after it; at odd distances, of one step and of one round; and
     * of two rounds with four four-byte steps after them. */
    for (j = 0; j < sizeof apart / sizeof apart[0]; j++)
        every_slot(&apart[j], 111);
    for (j = 1; j <= 2; j++) {
        every_slot(&apart[j], 64);
        every_slot(&apart[j], 65);
    }
    every_slot(&apart[0], 147);
    every_slot(&apart[1], 147);
    /* The first round at every distance modulo 16, the second block the
     * further on, and the lower for odd distances. */
    for (j = 0; j < 16; j++) {
        const struct pair w = {0, j, (int)(j % 2)};
        each(&w, 111, round_at(111, 0), round_at(111, 1));
        ends(&w, 111);
    }
    /* A late round: every slot of the first and of the sixth of six rounds
     * and a half, of the half-way step and of the six four-byte steps after
     * them. */
    for (j = 0; j < 4; j++)
        every_slot(&apart[j], 443);
    /* Long blocks: a few places in the last rounds and after them, or no
     * difference below the count. */
    for (i = 0; i < sizeof kib4 / sizeof kib4[0]; i++)
        sampled(&apart[kib4[i].pair], kib4[i].n);
    for (i = 0; i < sizeof kib64 / sizeof kib64[0]; i++) {
        const size_t n = kib64[i].n;
        const struct pair *w = &apart[kib64[i].pair];
        at(w, n, n, 1);
        if (i == 0)
            at(w, n, round_at(n, steps_of(n) / 2 - 1), 1);
    }

    printf("trace-calls %lu\n", calls);
    return failures != 0;
}
