#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/values.hpp"

namespace compositor {

// An owned image: straight-alpha RGBA8, rows top to bottom, pixels left to
// right. Invariant: pixels.size() == width * height * 4; pixel (x, y) starts at
// byte (y * width + x) * 4.
struct RgbaBitmap {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;

    // Every pixel set to one colour (the band renderer starts from opaque white).
    [[nodiscard]] static RgbaBitmap filled(std::uint32_t width, std::uint32_t height, model::Rgba colour);
    // Every channel 0: fully transparent black.
    [[nodiscard]] static RgbaBitmap zeroed(std::uint32_t width, std::uint32_t height);

    [[nodiscard]] bool empty() const { return width == 0 || height == 0; }
    [[nodiscard]] std::size_t byte_index(std::uint32_t x, std::uint32_t y) const {
        return (static_cast<std::size_t>(y) * width + x) * 4;
    }
    // The four bytes R, G, B, A of pixel (x, y); the caller keeps (x, y) inside.
    [[nodiscard]] std::span<std::uint8_t, 4> pixel(std::uint32_t x, std::uint32_t y) {
        return std::span<std::uint8_t, 4>(pixels.data() + byte_index(x, y), 4);
    }
    [[nodiscard]] std::span<const std::uint8_t, 4> pixel(std::uint32_t x, std::uint32_t y) const {
        return std::span<const std::uint8_t, 4>(pixels.data() + byte_index(x, y), 4);
    }
    [[nodiscard]] model::Rgba at(std::uint32_t x, std::uint32_t y) const {
        const auto p = pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void set(std::uint32_t x, std::uint32_t y, model::Rgba colour) {
        const auto p = pixel(x, y);
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = colour.a;
    }
    // The bytes of row y.
    [[nodiscard]] std::span<std::uint8_t> row(std::uint32_t y) {
        return {pixels.data() + byte_index(0, y), static_cast<std::size_t>(width) * 4};
    }
    [[nodiscard]] std::span<const std::uint8_t> row(std::uint32_t y) const {
        return {pixels.data() + byte_index(0, y), static_cast<std::size_t>(width) * 4};
    }

    friend bool operator==(const RgbaBitmap&, const RgbaBitmap&) = default;
};

// A pixel rectangle: columns x0..x1 and rows y0..y1, x1 and y1 exclusive.
struct PixelRect {
    std::uint32_t x0 = 0;
    std::uint32_t y0 = 0;
    std::uint32_t x1 = 0;
    std::uint32_t y1 = 0;

    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] std::uint32_t width() const { return empty() ? 0 : x1 - x0; }
    [[nodiscard]] std::uint32_t height() const { return empty() ? 0 : y1 - y0; }

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A copy of the rectangle of `source` starting at (x, y), clipped to the
// source; a rectangle lying outside gives an empty bitmap.
[[nodiscard]] RgbaBitmap copy_rect(const RgbaBitmap& source, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                                   std::uint32_t height);

}  // namespace compositor
