/* SPDX-FileCopyrightText: 2026 The tambrix authors */
/* SPDX-License-Identifier: MIT */
/* The guarded memory of guarded_memory.h: each platform's way of mapping,
 * protecting and unmapping it, written once. */
#define _DEFAULT_SOURCE /* MAP_ANONYMOUS, MAP_NORESERVE */

#include "guarded_memory.h"

#ifdef _WIN32
#include <windows.h>
#elif !defined(__wasm__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#ifdef _WIN32
static size_t page_size(void)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

static unsigned char *map(size_t len)
{
    return VirtualAlloc(NULL, len, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

static void unmap(unsigned char *p, size_t len)
{
    (void)len;
    VirtualFree(p, 0, MEM_RELEASE);
}

/* Read-only, or not to be touched at all. */
static int protect(unsigned char *p, size_t len, int readable)
{
    DWORD old;
    return VirtualProtect(p, len, readable ? PAGE_READONLY : PAGE_NOACCESS,
                          &old) != 0;
}
#elif defined(__wasm__)
static size_t page_size(void)
{
    return 65536;
}

/* Grown at the end of memory, all but the guard after: past the end of
 * memory is that guard.  The page before stands for a guard, which cannot
 * be had here. */
static unsigned char *map(size_t len)
{
    const size_t old = __builtin_wasm_memory_grow(0, len / 65536 - 1);
    return old == (size_t)-1 ? NULL : (unsigned char *)(old * 65536);
}

/* The end of memory is the guard after: nothing lies past it to unmap. */
static void unmap(unsigned char *p, size_t len)
{
    (void)p;
    (void)len;
}

static int protect(unsigned char *p, size_t len, int readable)
{
    (void)p;
    (void)len;
    (void)readable;
    return 1;
}
#else
static size_t page_size(void)
{
    return (size_t)sysconf(_SC_PAGESIZE);
}

static unsigned char *map(size_t len)
{
    void *p = mmap(NULL, len, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return NULL;
#ifdef MADV_HUGEPAGE
    /* Memory that is only read maps the kernel's zero page, a huge one
     * where allowed: gigabytes then cost neither memory nor many faults. */
    (void)madvise(p, len, MADV_HUGEPAGE);
#endif
    return p;
}

static void unmap(unsigned char *p, size_t len)
{
    munmap(p, len);
}

/* Read-only, or not to be touched at all. */
static int protect(unsigned char *p, size_t len, int readable)
{
    return mprotect(p, len, readable ? PROT_READ : PROT_NONE) == 0;
}
#endif

int tambrix_guard(struct tambrix_guarded *g, size_t bytes)
{
    unsigned char *base;

    g->page = page_size();
    g->size = (bytes + g->page - 1) / g->page * g->page;
    base = map(g->size + 2 * g->page);
    g->begin = base == NULL ? NULL : base + g->page;
    return base != NULL && protect(base, g->page, 0) &&
           protect(g->begin + g->size, g->page, 0);
}

int tambrix_seal(const struct tambrix_guarded *g)
{
    return protect(g->begin, g->size, 1);
}

void tambrix_unguard(struct tambrix_guarded *g)
{
    if (g->begin != NULL)
        unmap(g->begin - g->page, g->size + 2 * g->page);
    g->begin = NULL;
}
