// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#pragma once

// The guarded memory of guarded_memory.h, as a C++ object that unmaps it
// when it goes and fails the test when it cannot be had.
#include "guarded_memory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

class GuardedPage {
  public:
    // At least `bytes` readable bytes, rounded up to whole pages.
    explicit GuardedPage(std::size_t bytes = 1)
    {
        if (tambrix_guard(&memory_, bytes) == 0) {
            tambrix_unguard(&memory_);
            fail("cannot map guarded memory");
        }
    }
    GuardedPage(const GuardedPage &) = delete;
    GuardedPage &operator=(const GuardedPage &) = delete;
    ~GuardedPage() { tambrix_unguard(&memory_); }

    std::size_t size() const { return memory_.size; }

    // The first readable byte; the one before it faults when read.
    unsigned char *begin() const { return memory_.begin; }

    // The first byte past the readable memory, which faults when read.
    unsigned char *end() const { return memory_.begin + memory_.size; }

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
        std::memset(begin(), value, size());
        return begin();
    }

    void seal()
    {
        if (tambrix_seal(&memory_) == 0)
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

    tambrix_guarded memory_{};
};
