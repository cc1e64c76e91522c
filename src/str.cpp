#include "tambrix/str.h"

#include <strings.h>

#define TAMBRIX_EXPORT [[gnu::visibility("default")]]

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
// past that difference.  Four bytes a step, each with its own exit, halve
// the loop's counting and branching against a plain loop while reading
// exactly the same bytes; compilers do not unroll a loop with an early exit
// on their own.
TAMBRIX_EXPORT int TAMBRIX_memcmp(const void *s1, const void *s2,
                                  size_t n) noexcept
{
    const auto *p1 = static_cast<const unsigned char *>(s1);
    const auto *p2 = static_cast<const unsigned char *>(s2);
    for (; n >= 4; n -= 4, p1 += 4, p2 += 4) {
        if (p1[0] != p2[0])
            return p1[0] - p2[0];
        if (p1[1] != p2[1])
            return p1[1] - p2[1];
        if (p1[2] != p2[2])
            return p1[2] - p2[2];
        if (p1[3] != p2[3])
            return p1[3] - p2[3];
    }
    for (; n > 0; --n, ++p1, ++p2) {
        if (*p1 != *p2)
            return *p1 - *p2;
    }
    return 0;
}
}
