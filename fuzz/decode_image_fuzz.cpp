// Any byte string must give a bitmap or an error value: no crash, no exit,
// no read or write outside a buffer, no bitmap of the wrong size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "compositor/decode_image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = compositor::decode_image(std::span<const std::uint8_t>(data, size));
    if (decoded) {
        const std::size_t expected = std::size_t{decoded->width} * decoded->height * 4;
        if (decoded->width == 0 || decoded->height == 0 || decoded->pixels.size() != expected) {
            std::fputs("decode_image returned a malformed bitmap\n", stderr);
            std::abort();
        }
    } else if (decoded.error().message().empty()) {
        std::fputs("decode_image returned an empty error\n", stderr);
        std::abort();
    }
    return 0;
}
