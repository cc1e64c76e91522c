/* SPDX-License-Identifier: MIT */
/*
 * tambrix string and memory comparison.
 *
 * None of these functions keeps state, allocates, or writes through its
 * arguments.  TAMBRIX_memcmp is safe to call from any number of threads at
 * once; the string functions are exactly as thread-safe as the platform's
 * strcasecmp(3) and strncasecmp(3), which they call.
 */
#ifndef TAMBRIX_STR_H
#define TAMBRIX_STR_H

#include <stddef.h>

/* The release this header belongs to. */
#define TAMBRIX_VERSION_MAJOR 0
#define TAMBRIX_VERSION_MINOR 1
#define TAMBRIX_VERSION_PATCH 0

#if defined(__cplusplus) && __cplusplus >= 201103L
#define TAMBRIX_NOEXCEPT noexcept
#else
#define TAMBRIX_NOEXCEPT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Compares the NUL-terminated strings s1 and s2 without regard to case, by
 * calling the platform's strcasecmp(3) with the same arguments; its result is
 * returned unchanged, so case folding follows the current LC_CTYPE locale and
 * the magnitude of a non-zero result is the platform's.
 */
int TAMBRIX_strcasecmp(const char *s1, const char *s2) TAMBRIX_NOEXCEPT;

/*
 * As TAMBRIX_strcasecmp, but compares at most n bytes, through the
 * platform's strncasecmp(3).  n is passed on at full width.
 */
int TAMBRIX_strncasecmp(const char *s1, const char *s2,
                        size_t n) TAMBRIX_NOEXCEPT;

/*
 * Compares the first n bytes of s1 and s2 as unsigned char.  Returns 0 if
 * they agree, otherwise the byte of s1 minus the byte of s2 at the first
 * position where they differ (-255 to 255).  Bytes are read one at a time
 * in increasing order; nothing past the first difference, and nothing at all
 * when n is 0, is read, so n may exceed the readable length as long as a
 * difference comes first.  The time taken depends on the data: never use it
 * to compare secrets.
 */
int TAMBRIX_memcmp(const void *s1, const void *s2, size_t n) TAMBRIX_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* TAMBRIX_STR_H */
