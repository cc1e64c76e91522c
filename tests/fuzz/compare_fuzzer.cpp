// SPDX-License-Identifier: MIT
// Differential fuzzing: TAMBRIX_memcmp against a model written from its
// contract, and the string wrappers against the platform's functions.
//
// Input: a selector byte for the count, then two blocks of equal length.
// The blocks are copied into exactly sized heap buffers, so AddressSanitizer
// flags any read past the first difference whenever the count runs beyond
// them.
#include <tambrix/str.h>

#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The contract, spelled out: the difference of the first differing pair
// as unsigned bytes, or 0.
int model(const unsigned char *a, const unsigned char *b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    return 0;
}

// Heap copy of exactly len bytes, so a read past it is caught.
std::unique_ptr<unsigned char[]> copy(const unsigned char *data,
                                      std::size_t len)
{
    std::unique_ptr<unsigned char[]> out(new unsigned char[len ? len : 1]);
    if (len)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned selector = data[0];
    ++data;
    --size;
    const std::size_t half = size / 2;
    const unsigned char *a = data, *b = data + half;

    // Counts: within the blocks, or far beyond them (huge, or past 2^32)
    // when a difference is certain to come first.
    const int whole = model(a, b, half);
    std::size_t n = selector % (half + 1);
    if (whole != 0 && (selector & 0x80)) {
        const std::size_t huge[] = {
            SIZE_MAX, (std::size_t{1} << 31) + 1,
            static_cast<std::size_t>(0x100000000ull + half)};
        n = huge[selector % 3];
    }

    auto ca = copy(a, half), cb = copy(b, half);
    const int want = n < half ? model(a, b, n) : whole;
    if (TAMBRIX_memcmp(ca.get(), cb.get(), n) != want)
        std::abort();

    auto sa = cString(a, half), sb = cString(b, half);
    if (TAMBRIX_strcasecmp(sa.get(), sb.get()) !=
        strcasecmp(sa.get(), sb.get()))
        std::abort();
    if (TAMBRIX_strncasecmp(sa.get(), sb.get(), n) !=
        strncasecmp(sa.get(), sb.get(), n))
        std::abort();
    return 0;
}
