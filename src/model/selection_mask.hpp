#pragma once

#include <cstdint>
#include <vector>

namespace model {

// Selected pixels of an image, one bit a pixel. Pixel (x, y) is bit i % 64
// (least significant first) of word i / 64, with i = y * width + x.
struct SelectionMask {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint64_t> bits;

    friend bool operator==(const SelectionMask&, const SelectionMask&) = default;
};

}  // namespace model
