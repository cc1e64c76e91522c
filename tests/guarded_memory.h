/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
#ifndef TAMBRIX_TESTS_GUARDED_MEMORY_H
#define TAMBRIX_TESTS_GUARDED_MEMORY_H

/*
 * Readable memory, one page or more, between two pages that may not be
 * touched.  A block placed at its end proves that nothing past the block is
 * read; a block placed at its start, that nothing before it is read.
 * Sealing the memory read-only proves that nothing is written.
 *
 * WebAssembly protects no page, but a load past the end of linear memory
 * traps: there the memory grows, and the memory mapped last ends where the
 * memory ends, until anything else makes it grow (an allocation may).  No
 * guard comes before it, and sealing does nothing.
 */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct tambrix_guarded {
    unsigned char *begin; /* the first readable byte */
    size_t size;          /* the readable bytes, whole pages */
    size_t page;
};

/* At least `bytes` readable bytes, rounded up to whole pages; 0 if the
 * memory cannot be had. */
int tambrix_guard(struct tambrix_guarded *g, size_t bytes);

/* Makes the readable bytes read-only; 0 if that fails. */
int tambrix_seal(const struct tambrix_guarded *g);

void tambrix_unguard(struct tambrix_guarded *g);

#ifdef __cplusplus
}
#endif

#endif
