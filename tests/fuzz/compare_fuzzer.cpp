// SPDX-FileCopyrightText: 2026 The tambrix authors
// SPDX-License-Identifier: MIT
// Differential fuzzing: TAMBRIX_memcmp against a model written from its
// contract, and the string wrappers against the platform's functions in
// each of the test locales.
//
// Input: a header, then two tails of equal length.
//   byte 0      bits 0-1: locale; bits 2-3: how the count is made
//   bytes 1-2   length of a common lead-in, 0 to 65535 (little-endian)
//   bytes 3-6   count material (little-endian)
//   rest        the two tails; block i is the lead-in followed by tail i
// The lead-in lets a short input reach a difference deep in a long block.
//
// Each block is copied to the heap so that it ends exactly at the first
// difference, or at the count if that comes first: AddressSanitizer flags
// any read past it, and any read before it.
#include <tambrix/str.h>

#include <strings.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The contract, spelled out: the position of the first differing pair
// below n, or n.
std::size_t firstDifference(const unsigned char *a, const unsigned char *b,
                            std::size_t n)
{
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::unique_ptr<unsigned char[]> copy(const unsigned char *data,
                                      std::size_t len)
{
    std::unique_ptr<unsigned char[]> out(new unsigned char[len]);
    std::memcpy(out.get(), data, len);
    return out;
}

std::unique_ptr<char[]> cString(const unsigned char *data, std::size_t len)
{
    std::unique_ptr<char[]> out(new char[len + 1]);
    std::memcpy(out.get(), data, len);
    out[len] = '\0';
    return out;
}

// The locales the tests generate (LOCPATH), and the C locale.  Under
// AddressSanitizer the runtime's strcasecmp stands in for the C library's
// and folds ASCII only, but both sides of the comparison reach it alike.
const char *const locales[] = {"C", "tr_TR.ISO-8859-9", "de_DE.ISO-8859-1",
                               "C"};

unsigned get(const std::uint8_t *p, int bytes)
{
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The fuzzer runs on one thread.
    // NOLINTBEGIN(concurrency-mt-unsafe)
    for (const char *name : locales) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            std::fprintf(stderr, "locale %s not found: set LOCPATH\n", name);
            std::exit(1);
        }
    }
    // NOLINTEND(concurrency-mt-unsafe)
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    if (size < 7)
        return 0;
    const unsigned flags = data[0];
    const std::size_t lead = get(data + 1, 2);
    const unsigned material = get(data + 3, 4);
    data += 7;
    size -= 7;
    const std::size_t tail = size / 2;
    const std::size_t len = lead + tail;

    std::vector<unsigned char> a(len), b(len);
    for (std::size_t i = 0; i < lead; ++i)
        a[i] = b[i] = static_cast<unsigned char>(i * 131 + (i >> 8));
    if (tail > 0) {
        std::memcpy(a.data() + lead, data, tail);
        std::memcpy(b.data() + lead, data + tail, tail);
    }
    const std::size_t diff = firstDifference(a.data(), b.data(), len);

    // Counts within the blocks, the whole blocks, and, where a difference
    // is certain to stop the comparison, counts far beyond them: near
    // SIZE_MAX, and past 2^32 with low 32 bits short of the difference, so
    // a count cut to 32 bits gives another result.
    std::size_t n = len;
    switch (flags >> 2 & 3) {
    case 0:
        n = material % (len + 1);
        break;
    case 2:
        if (diff < len)
            n = SIZE_MAX - (material & 0xffff);
        break;
    case 3:
        if (diff < len && SIZE_MAX > UINT32_MAX)
            n = static_cast<std::size_t>((std::uint64_t{1} << 32) +
                                         material % (diff + 1));
        break;
    default:
        break;
    }

    const std::size_t readable = diff < n ? diff + 1 : n;
    int want = 0;
    if (diff < n)
        want = static_cast<int>(a[diff]) - static_cast<int>(b[diff]);
    if (readable > 0) {
        auto ca = copy(a.data(), readable), cb = copy(b.data(), readable);
        if (TAMBRIX_memcmp(ca.get(), cb.get(), n) != want ||
            TAMBRIX_memcmp(cb.get(), ca.get(), n) != -want)
            std::abort();
    } else if (TAMBRIX_memcmp(nullptr, nullptr, 0) != 0) {
        std::abort();
    }

    static const char *current = nullptr;
    if (locales[flags & 3] != current) {
        current = locales[flags & 3];
        // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread
        std::setlocale(LC_ALL, current);
    }
    auto sa = cString(data, tail), sb = cString(data + tail, tail);
    if (TAMBRIX_strcasecmp(sa.get(), sb.get()) !=
        strcasecmp(sa.get(), sb.get()))
        std::abort();
    if (TAMBRIX_strncasecmp(sa.get(), sb.get(), n) !=
        strncasecmp(sa.get(), sb.get(), n))
        std::abort();
    return 0;
}
