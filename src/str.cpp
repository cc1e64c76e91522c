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

// One byte of each block per step, and out at the first difference: callers
// may pass a count larger than what is readable past that difference.
TAMBRIX_EXPORT int TAMBRIX_memcmp(const void *s1, const void *s2,
                                  size_t n) noexcept
{
    const auto *p1 = static_cast<const unsigned char *>(s1);
    const auto *p2 = static_cast<const unsigned char *>(s2);
    for (size_t i = 0; i < n; ++i) {
        if (p1[i] != p2[i])
            return p1[i] - p2[i];
    }
    return 0;
}

}
