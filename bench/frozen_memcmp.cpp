// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
// The block comparison of release 0.1.0, frozen as the benchmark's
// reference and built as the library is: one to four leading bytes, then
// four bytes a step, each with its own exit.  Built a second time as
// TAMBRIX_FROZEN_NAME=tambrix_frozen_copy: the same code at another place,
// whose time against the first is the noise of the frozen loop's own ratio.
#include <cstddef>

#ifndef TAMBRIX_FROZEN_NAME
#define TAMBRIX_FROZEN_NAME tambrix_frozen_memcmp
#endif

#define TAMBRIX_DIFFER(a, b) __builtin_expect((a) != (b), 0)

extern "C" int TAMBRIX_FROZEN_NAME(const void *s1, const void *s2,
                                   std::size_t n) noexcept;

extern "C" [[gnu::visibility("default")]] int
TAMBRIX_FROZEN_NAME(const void *s1, const void *s2, std::size_t n) noexcept
{
    if (n == 0)
        return 0;
    const auto *p1 = static_cast<const unsigned char *>(s1);
    const auto *p2 = static_cast<const unsigned char *>(s2);
    const std::size_t head = (n - 1) % 4 + 1; // 1 to 4
    for (std::size_t j = 0; j < head; ++j)
        if (TAMBRIX_DIFFER(p1[j], p2[j]))
            return p1[j] - p2[j];
    if (head == n)
        return 0;
    std::size_t i = head;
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
