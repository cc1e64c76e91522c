// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
#include <tambrix/str.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Many threads call all three functions at once on the same read-only
// inputs; under ThreadSanitizer this also proves the module shares nothing.
TEST(Concurrency, ManyThreadsShareInputs)
{
    static const unsigned char block1[] = {1, 2, 3, 0x80, 5, 6, 7, 8, 9};
    static const unsigned char block2[] = {1, 2, 3, 0x80, 5, 6, 7, 8, 0};
    static const char text1[] = "Hello, World";
    static const char text2[] = "hELLO, wORLD!";
    const unsigned threads = std::max(4u, std::thread::hardware_concurrency());
    std::atomic<unsigned long> wrong{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                const bool ok =
                    TAMBRIX_memcmp(block1, block2, sizeof block1) == 9 &&
                    TAMBRIX_memcmp(block2, block1, sizeof block1) == -9 &&
                    TAMBRIX_memcmp(block1, block2, 8) == 0 &&
                    TAMBRIX_strcasecmp(text1, text2) < 0 &&
                    TAMBRIX_strncasecmp(text1, text2, 12) == 0;
                if (!ok)
                    wrong.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    for (auto &thread : pool)
        thread.join();
    EXPECT_EQ(wrong.load(), 0u);
}

} // namespace
