// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#include "tambrix/str.h"

#include <strings.h>

// Exported by name, and nothing else: ELF objects are built with hidden
// visibility, and a Windows DLL exports what is marked, not everything.
#if defined(_WIN32) && defined(TAMBRIX_BUILDING_DLL)
#define TAMBRIX_EXPORT __declspec(dllexport)
#elif defined(_WIN32)
#define TAMBRIX_EXPORT
#else
#define TAMBRIX_EXPORT [[gnu::visibility("default")]]
#endif

// Bytes are read one at a time, in order, and the function returns at the
// first difference: callers may pass a count larger than what is readable
// past that difference.
//
// What holds:
// - The head compares the first 1 to 4 bytes, so that n - head is a
//   multiple of 4.
// - From TAMBRIX_WIDE bytes on, steps of 32 bytes come next, as many as
//   fit in what is left, two to a round: fewer loop branches a byte, for
//   cores that load three bytes a cycle.  Short blocks skip them.
// - Steps of four bytes then run exactly to n.  Every step of either width
//   ends at or before n, so none needs a bound check inside it.
// - The loops run on a step count and an index, never on an end pointer,
//   which p + n would overflow for huge counts.  i grows only while i < n,
//   by a step that ends at or before n, so it never exceeds n and cannot
//   wrap, even for a count of SIZE_MAX with a difference near the start.
// - Each byte has its own exit, which comes before the next byte's load,
//   and positions only increase: nothing past the first difference, or at
//   or past n, is read.

// Blocks of this many bytes or more take the 32-byte steps.
#define TAMBRIX_WIDE 64

// Equal bytes are the common case and a difference ends the call; marking
// it so keeps each loop's test at its foot.
#define TAMBRIX_DIFFER(a, b) __builtin_expect((a) != (b), 0)

// The bytes at x[k] and y[k]: a difference ends the call.
#define TAMBRIX_BYTE(x, y, k)                                                  \
    if (TAMBRIX_DIFFER((x)[k], (y)[k]))                                        \
    return (x)[k] - (y)[k]

// Four bytes, at x[k] to x[k + 3].
#define TAMBRIX_FOUR(x, y, k)                                                  \
    TAMBRIX_BYTE(x, y, k);                                                     \
    TAMBRIX_BYTE(x, y, (k) + 1);                                               \
    TAMBRIX_BYTE(x, y, (k) + 2);                                               \
    TAMBRIX_BYTE(x, y, (k) + 3)

// A wide step: 32 bytes, at x[k] to x[k + 31].
#define TAMBRIX_STEP(x, y, k)                                                  \
    TAMBRIX_FOUR(x, y, k);                                                     \
    TAMBRIX_FOUR(x, y, (k) + 4);                                               \
    TAMBRIX_FOUR(x, y, (k) + 8);                                               \
    TAMBRIX_FOUR(x, y, (k) + 12);                                              \
    TAMBRIX_FOUR(x, y, (k) + 16);                                              \
    TAMBRIX_FOUR(x, y, (k) + 20);                                              \
    TAMBRIX_FOUR(x, y, (k) + 24);                                              \
    TAMBRIX_FOUR(x, y, (k) + 28)

namespace {

// Steps of four bytes from i to n, with i < n and n - i a multiple of 4.
// Both helpers take the count before the index: it then stays in the
// register it came in, and the short path keeps the registers (and, with
// clang++, the speed) of the loop without the wide steps.
[[gnu::always_inline]] inline int compareFours(const unsigned char *p1,
                                               const unsigned char *p2,
                                               size_t n, size_t i) noexcept
{
    do {
        TAMBRIX_FOUR(p1 + i, p2 + i, 0);
    } while ((i += 4) < n);
    return 0;
}

// From i to n, for blocks of TAMBRIX_WIDE bytes or more.  Out of line, so
// that the short blocks' path stays as short as it was without it.
// Its 64 exits in a row, one a byte, are its whole complexity.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
[[gnu::noinline]] int compareWide(const unsigned char *p1,
                                  const unsigned char *p2, size_t n,
                                  size_t i) noexcept
{
    const unsigned char *a = p1 + i, *b = p2 + i;
    // Two steps a round, with the count tested between them: one loop
    // branch for 64 bytes, and an odd count of steps ends half-way.
    for (size_t steps = (n - i) / 32; steps > 0; --steps) {
        TAMBRIX_STEP(a, b, 0);
        if (--steps == 0) {
            a += 32; // i is taken from a alone, below
            break;
        }
        TAMBRIX_STEP(a, b, 32);
        a += 64;
        b += 64;
        // Opaque to the optimiser, so the two pointers keep stepping and
        // each load is a base and a short offset: folded into one index,
        // the step runs about 5 % slower.
        __asm__("" : "+r"(a), "+r"(b));
    }
    i = static_cast<size_t>(a - p1);
    return i == n ? 0 : compareFours(p1, p2, n, i);
}

} // namespace

extern "C" {

TAMBRIX_EXPORT int TAMBRIX_strcasecmp(const char *s1, const char *s2) noexcept
{
    return strcasecmp(s1, s2);
}

TAMBRIX_EXPORT int TAMBRIX_strncasecmp(const char *s1, const char *s2,
                                       size_t n) noexcept
{
    return strncasecmp(s1, s2, n);
}

// The loop and what holds of it are described at the top of this file.
TAMBRIX_EXPORT int TAMBRIX_memcmp(const void *s1, const void *s2,
                                  size_t n) noexcept
{
    if (n == 0)
        return 0;
    const auto *p1 = static_cast<const unsigned char *>(s1);
    const auto *p2 = static_cast<const unsigned char *>(s2);
    const size_t head = (n - 1) % 4 + 1; // 1 to 4
    for (size_t j = 0; j < head; ++j)
        if (TAMBRIX_DIFFER(p1[j], p2[j]))
            return p1[j] - p2[j];
    if (head == n)
        return 0;
    if (__builtin_expect(n >= TAMBRIX_WIDE, 0))
        return compareWide(p1, p2, n, head);
    return compareFours(p1, p2, n, head);
}
}
