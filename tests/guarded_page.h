// SPDX-License-Identifier: MIT
#pragma once

// Readable memory, one page or more, between two pages that may not be
// touched.  A block placed at its end proves that nothing past the block is
// read; a block placed at its start, that nothing before it is read.
// Sealing the memory read-only proves that nothing is written.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

class GuardedPage {
  public:
    // At least `bytes` readable bytes, rounded up to whole pages.
    explicit GuardedPage(std::size_t bytes = 1)
        : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          size_((bytes + page_ - 1) / page_ * page_),
          map_(static_cast<unsigned char *>(
              mmap(nullptr, size_ + 2 * page_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)))
    {
        if (map_ == MAP_FAILED || mprotect(map_, page_, PROT_NONE) != 0 ||
            mprotect(end(), page_, PROT_NONE) != 0)
            throw std::runtime_error("cannot map guarded memory");
#ifdef MADV_HUGEPAGE
        // Memory that is only read maps the kernel's zero page, a huge one
        // where allowed: gigabytes then cost neither memory nor many faults.
        (void)madvise(begin(), size_, MADV_HUGEPAGE);
#endif
    }
    GuardedPage(const GuardedPage &) = delete;
    GuardedPage &operator=(const GuardedPage &) = delete;
    ~GuardedPage()
    {
        munmap(map_, size_ + 2 * page_);
    }

    std::size_t size() const
    {
        return size_;
    }

    // The first readable byte; the one before it faults when read.
    unsigned char *begin() const
    {
        return map_ + page_;
    }

    // The first byte past the readable memory, which faults when read.
    unsigned char *end() const
    {
        return begin() + size_;
    }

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
        if (mprotect(begin(), size_, PROT_READ) != 0)
            throw std::runtime_error("cannot make the memory read-only");
    }

  private:
    std::size_t page_;
    std::size_t size_;
    unsigned char *map_;
};
