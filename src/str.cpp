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

// Bytes are read one at a time, in order, and the function returns at the
// first difference: callers may pass a count larger than what is readable
// past that difference.
//
// What holds:
// - The head compares the first 1 to 4 bytes, so that n - head is a
//   multiple of 4.
// - Each step of the main loop then compares four whole bytes, each with
//   its own exit, and the steps end exactly at n: no step needs a bound
//   check inside it.
// - The loop runs on an index, not on an end pointer, which p + n would
//   overflow for huge counts.  i grows by 4 only while i < n, and n - i is
//   a multiple of 4, so i never exceeds n and cannot wrap, even for a
//   count of SIZE_MAX with a difference near the start.
// Equal bytes are the common case and a difference ends the call; marking
// it so keeps the loop's test at its foot.
#define TAMBRIX_DIFFER(a, b) __builtin_expect((a) != (b), 0)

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
    size_t i = head;
    do {
        if (TAMBRIX_DIFFER(p1[i], p2[i]))
            return p1[i] - p2[i];
        if (TAMBRIX_DIFFER(p1[i + 1], p2[i + 1]))
            return p1[i + 1] - p2[i + 1];
        if (TAMBRIX_DIFFER(p1[i + 2], p2[i + 2]))
            return p1[i + 2] - p2[i + 2];
        if (TAMBRIX_DIFFER(p1[i + 3], p2[i + 3]))
            return p1[i + 3] - p2[i + 3];
    } while ((i += 4) < n);
    return 0;
}
}
