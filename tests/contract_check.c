/* SPDX-License-Identifier: MIT */
/*
 * The contract, checked from C with nothing but the C library: the main
 * results of TAMBRIX_memcmp, no read past the first difference, and the
 * string functions equal to the platform's own.
 */
#define _DEFAULT_SOURCE /* MAP_ANONYMOUS */

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#ifdef _WIN32
#include <windows.h>
#elif !defined(__wasm__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

struct row {
    const char *s1, *s2;
    size_t n;
    int expected;
};

static const struct row rows[] = {
    {"", "", 0, 0},
    {"\x80", "\x7f", 1, 1},
    {"\x00", "\xff", 1, -255},
    {"\xff", "\x00", 1, 255},
    {"abc", "abd", 3, -1},
    {"xy", "xz", 1, 0},
    {"a\0b", "a\0c", 3, -1},
    {"Abc", "abc", 3, -32},
    {"abcdefgX", "abcdefgY", 8, -1},
};

/* Two pages, the second unreadable; returns the first byte of the second. */
#ifdef _WIN32
static size_t page_size(void)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

static unsigned char *guarded_page(size_t page)
{
    DWORD old;
    unsigned char *base =
        VirtualAlloc(NULL, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (base == NULL ||
        !VirtualProtect(base + page, page, PAGE_NOACCESS, &old)) {
        fprintf(stderr, "VirtualAlloc failed\n");
        return NULL;
    }
    return base + page;
}
#elif defined(__wasm__)
/*
 * WebAssembly protects no page, but a load past the end of linear memory
 * traps: the memory grows by a page, which ends where the memory ends.  That
 * holds until the memory grows again, and this program allocates nothing;
 * the last page made is checked to be still the last.
 */
static size_t page_size(void)
{
    return 65536;
}

static unsigned char *guarded_page(size_t page)
{
    const size_t old = __builtin_wasm_memory_grow(0, 1);
    if (old == (size_t)-1) {
        fprintf(stderr, "memory.grow failed\n");
        return NULL;
    }
    return (unsigned char *)((old + 1) * page);
}

#else
static size_t page_size(void)
{
    return (size_t)sysconf(_SC_PAGESIZE);
}

static unsigned char *guarded_page(size_t page)
{
    unsigned char *base = mmap(NULL, 2 * page, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED || mprotect(base + page, page, PROT_NONE) != 0) {
        perror("mmap");
        return NULL;
    }
    return base + page;
}
#endif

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
    const size_t page = page_size();
    const size_t huge[] = {SIZE_MAX, ((size_t)1 << 31) + 1, 1024};
    unsigned char *end1 = guarded_page(page), *end2 = guarded_page(page);
    size_t at, n;

    if (end1 == NULL || end2 == NULL) {
        failures++;
        return;
    }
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
    expect(__builtin_wasm_memory_size(0) * page == (size_t)end2, 1,
           "the guard still ends the memory", 0);
#endif
}

static void check_wrappers(void)
{
    static const char *const strings[] = {
        "",   "a",  "A",   "b",   "z",    "[",    "_",
        "ab", "AB", "abc", "ABD", "\xc4", "\xe4",
    };
    const size_t count = sizeof strings / sizeof strings[0];
    const size_t limits[] = {0, 1, 2, 3, SIZE_MAX};
    size_t i, j, k;

    for (i = 0; i < count; i++) {
        for (j = 0; j < count; j++) {
            expect(TAMBRIX_strcasecmp(strings[i], strings[j]),
                   strcasecmp(strings[i], strings[j]), "strcasecmp",
                   i * count + j);
            for (k = 0; k < sizeof limits / sizeof limits[0]; k++)
                expect(TAMBRIX_strncasecmp(strings[i], strings[j], limits[k]),
                       strncasecmp(strings[i], strings[j], limits[k]),
                       "strncasecmp", i * count + j);
        }
    }
}

int main(void)
{
    size_t i;

    for (i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        expect(TAMBRIX_memcmp(rows[i].s1, rows[i].s2, rows[i].n),
               rows[i].expected, "memcmp", i);
        expect(TAMBRIX_memcmp(rows[i].s2, rows[i].s1, rows[i].n),
               -rows[i].expected, "memcmp, swapped", i);
    }
    expect(TAMBRIX_memcmp(NULL, NULL, 0), 0, "memcmp, count 0", 0);
    check_no_read_past_difference();
    check_wrappers();
    if (failures == 0)
        printf("contract check: all passed\n");
    return failures != 0;
}
