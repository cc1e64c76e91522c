/* SPDX-FileCopyrightText: 2026 The tambrix authors */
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
#define TAMBRIX_VERSION_MINOR 2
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
 * returned unchanged.  Case folding and the magnitude of a non-zero result
 * are the platform's: glibc folds by the calling thread's LC_CTYPE locale
 * (uselocale(3), or else the process's, setlocale(3)), musl folds ASCII
 * letters only.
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
 * position where they differ (-255 to 255).
 *
 * Bytes are read one at a time in increasing order: nothing past the first
 * difference, and nothing at or past the count, is read, so n may exceed
 * the readable length as long as a difference comes first.  With n equal
 * to 0 nothing is read and null pointers are fine; a null pointer with any
 * other count is undefined.  The blocks may overlap or be the same block,
 * but must not change during the call.  The time taken depends on the
 * data: never use it to compare secrets.
 */
int TAMBRIX_memcmp(const void *s1, const void *s2, size_t n) TAMBRIX_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* TAMBRIX_STR_H */
