// SPDX-License-Identifier: MIT
#pragma once

// A page of memory followed by one that may not be touched.  Data placed at
// the end of the page lets a test prove that nothing past it is read; sealing
// the page read-only proves that nothing is written.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

class GuardedPage {
  public:
    GuardedPage()
        : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          base_(static_cast<unsigned char *>(
              mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        if (base_ == MAP_FAILED || mprotect(guard(), size_, PROT_NONE) != 0)
            throw std::runtime_error("cannot map a guarded page");
    }
    GuardedPage(const GuardedPage &) = delete;
    GuardedPage &operator=(const GuardedPage &) = delete;
    ~GuardedPage() { munmap(base_, 2 * size_); }

    std::size_t size() const { return size_; }

    // The first byte that faults when read.
    unsigned char *guard() const { return base_ + size_; }

    // Copies len bytes so that the last one is the last readable byte.
    const unsigned char *place(const void *data, std::size_t len)
    {
        unsigned char *start = guard() - len;
        std::memcpy(start, data, len);
        return start;
    }

    // Fills the whole readable page with one byte value.
    unsigned char *fill(unsigned char value)
    {
        std::memset(base_, value, size_);
        return base_;
    }

    void seal()
    {
        if (mprotect(base_, size_, PROT_READ) != 0)
            throw std::runtime_error("cannot make the page read-only");
    }

  private:
    std::size_t size_;
    unsigned char *base_;
};
