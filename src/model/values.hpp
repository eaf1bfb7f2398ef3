#pragma once

#include <cstdint>

namespace model {

// Straight (not premultiplied) RGBA colour, stored as [r, g, b, a].
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Opaque colour of a world group, stored as [r, g, b].
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A pair of floats stored as [x, y]; its unit depends on the field holding it.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace model
