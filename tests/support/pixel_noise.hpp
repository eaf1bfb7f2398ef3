#pragma once

#include <cstdint>

namespace test_support {

// A fixed integer hash for reproducible noise in test and benchmark images.
[[nodiscard]] constexpr std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

}  // namespace test_support
