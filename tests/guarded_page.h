// SPDX-License-Identifier: MIT
#pragma once

// Readable memory, one page or more, between two pages that may not be
// touched.  A block placed at its end proves that nothing past the block is
// read; a block placed at its start, that nothing before it is read.
// Sealing the memory read-only proves that nothing is written.
//
// WebAssembly protects no page, but a load past the end of linear memory
// traps: there the memory grows, and the block made last ends where the
// memory ends, until anything else makes it grow (an allocation may).  No
// guard comes before a block, and sealing is not possible.
#ifdef _WIN32
#include <windows.h>
#elif !defined(__wasm__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

class GuardedPage {
  public:
    // At least `bytes` readable bytes, rounded up to whole pages.
    explicit GuardedPage(std::size_t bytes = 1)
        : page_(pageSize()), size_((bytes + page_ - 1) / page_ * page_),
          map_(map(size_ + 2 * page_))
    {
        if (map_ == nullptr || !protect(map_, page_, false) ||
            !protect(end(), page_, false))
            fail("cannot map guarded memory");
    }
    GuardedPage(const GuardedPage &) = delete;
    GuardedPage &operator=(const GuardedPage &) = delete;
    ~GuardedPage() { unmap(map_, size_ + 2 * page_); }

    std::size_t size() const { return size_; }

    // The first readable byte; the one before it faults when read.
    unsigned char *begin() const { return map_ + page_; }

    // The first byte past the readable memory, which faults when read.
    unsigned char *end() const { return begin() + size_; }

    // Copies len bytes so that the last one is the last readable byte.
    const unsigned char *place(const void *data, std::size_t len)
    {
        unsigned char *start = end() - len;
        std::memcpy(start, data, len);
        return start;
    }

    // Fills all the readable memory with one byte value.
    unsigned char *fill(unsigned char value)
    {
        std::memset(begin(), value, size_);
        return begin();
    }

    void seal()
    {
        if (!protect(begin(), size_, true))
            fail("cannot make the memory read-only");
    }

  private:
    [[noreturn]] static void fail(const char *what)
    {
#if defined(__cpp_exceptions)
        throw std::runtime_error(what);
#else
        (void)what;
        std::abort();
#endif
    }
#ifdef _WIN32
    static std::size_t pageSize()
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        return info.dwPageSize;
    }
    static unsigned char *map(std::size_t len)
    {
        return static_cast<unsigned char *>(VirtualAlloc(
            nullptr, len, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    }
    static void unmap(unsigned char *p, std::size_t)
    {
        VirtualFree(p, 0, MEM_RELEASE);
    }
    // Read-only, or not to be touched at all.
    static bool protect(unsigned char *p, std::size_t len, bool readable)
    {
        DWORD old;
        return VirtualProtect(p, len, readable ? PAGE_READONLY : PAGE_NOACCESS,
                              &old) != 0;
    }
#elif defined(__wasm__)
    static std::size_t pageSize()
    {
        return 65536;
    }
    // Grown at the end of memory, all but the guard page after: past the
    // end of memory is that guard.  The page before stands for a guard,
    // which cannot be had here.
    static unsigned char *map(std::size_t len)
    {
        const std::size_t old = __builtin_wasm_memory_grow(0, len / 65536 - 1);
        if (old == static_cast<std::size_t>(-1))
            return nullptr;
        return reinterpret_cast<unsigned char *>(old * 65536);
    }
    // The end of memory is the guard after: nothing lies past it to map.
    static void unmap(unsigned char *, std::size_t) {}
    static bool protect(unsigned char *, std::size_t, bool)
    {
        return true;
    }
#else
    static std::size_t pageSize()
    {
        return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }
    static unsigned char *map(std::size_t len)
    {
        void *p = mmap(nullptr, len, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
#ifdef MADV_HUGEPAGE
        // Memory that is only read maps the kernel's zero page, a huge one
        // where allowed: gigabytes then cost neither memory nor many faults.
        (void)madvise(p, len, MADV_HUGEPAGE);
#endif
        return static_cast<unsigned char *>(p);
    }
    static void unmap(unsigned char *p, std::size_t len)
    {
        munmap(p, len);
    }
    // Read-only, or not to be touched at all.
    static bool protect(unsigned char *p, std::size_t len, bool readable)
    {
        return mprotect(p, len, readable ? PROT_READ : PROT_NONE) == 0;
    }
#endif

    std::size_t page_;
    std::size_t size_;
    unsigned char *map_;
};
