// Draws Inkvale's application icon, 256 x 256 RGBA, into the PNG file named
// by the first argument. Run by the build; the picture is made of simple
// shapes: a slate tile, a speech bubble holding a drop of ink, and a vale of
// two hills in the accent blue.

#include "square_png.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int size = 256;
constexpr int samples_per_axis = 4;  // 16 samples a pixel smooth the edges
constexpr float pi = 3.14159265f;

struct Colour {
    float r, g, b;
};

constexpr Colour tile_top{46.0f, 54.0f, 72.0f};
constexpr Colour tile_bottom{20.0f, 24.0f, 32.0f};
constexpr Colour far_hill{64.0f, 104.0f, 152.0f};
constexpr Colour near_hill{122.0f, 184.0f, 245.0f};
constexpr Colour bubble{242.0f, 243.0f, 246.0f};
constexpr Colour ink{32.0f, 33.0f, 36.0f};
constexpr Colour ink_shine{122.0f, 184.0f, 245.0f};

bool in_rounded_square(float x, float y, float lo, float hi, float radius) {
    const float cx = std::clamp(x, lo + radius, hi - radius);
    const float cy = std::clamp(y, lo + radius, hi - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= lo && x <= hi && y >= lo && y <= hi;
}

bool in_circle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool in_ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

float cross(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

bool in_triangle(float x, float y, std::array<float, 6> t) {
    const float d1 = cross(t[0], t[1], t[2], t[3], x, y);
    const float d2 = cross(t[2], t[3], t[4], t[5], x, y);
    const float d3 = cross(t[4], t[5], t[0], t[1], x, y);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

// A drop: a circle with a point above it, the sides tangent to the circle.
bool in_drop(float x, float y, float cx, float cy, float r, float tip_y) {
    if (in_circle(x, y, cx, cy, r)) return true;
    const float d = cy - tip_y;
    const float angle = std::asin(r / d);  // half the opening angle at the tip
    const float reach = d * std::cos(angle);
    const float tx = reach * std::sin(angle);
    const float ty = tip_y + reach * std::cos(angle);
    return in_triangle(x, y, {cx, tip_y, cx + tx, ty, cx - tx, ty});
}

// The colour at one sample point, or none outside the tile.
bool shade(float x, float y, Colour& out) {
    if (!in_rounded_square(x, y, 8.0f, 248.0f, 52.0f)) return false;
    const float t = (y - 8.0f) / 240.0f;
    out = {tile_top.r + (tile_bottom.r - tile_top.r) * t, tile_top.g + (tile_bottom.g - tile_top.g) * t,
           tile_top.b + (tile_bottom.b - tile_top.b) * t};
    const float u = x / static_cast<float>(size);
    if (y >= 192.0f + 12.0f * std::sin(u * 2.0f * pi * 0.9f + 0.4f)) out = far_hill;
    if (y >= 214.0f + 9.0f * std::sin(u * 2.0f * pi * 0.7f + 2.6f)) out = near_hill;
    if (in_ellipse(x, y, 128.0f, 104.0f, 88.0f, 62.0f) || in_triangle(x, y, {84.0f, 146.0f, 120.0f, 162.0f, 62.0f, 198.0f})) {
        out = bubble;
    }
    if (in_drop(x, y, 128.0f, 118.0f, 25.0f, 62.0f)) out = ink;
    if (in_circle(x, y, 138.0f, 112.0f, 6.0f)) out = ink_shine;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* output = png_output_argument(argc, argv, "icon_generator");
    if (output == nullptr) return 2;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    constexpr float step = 1.0f / samples_per_axis;
    constexpr float sample_count = samples_per_axis * samples_per_axis;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0.0f, g = 0.0f, b = 0.0f, covered = 0.0f;
            for (int sy = 0; sy < samples_per_axis; ++sy) {
                for (int sx = 0; sx < samples_per_axis; ++sx) {
                    Colour c{};
                    if (!shade(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) * step,
                               static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) * step, c)) {
                        continue;
                    }
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    covered += 1.0f;
                }
            }
            unsigned char* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            if (covered > 0.0f) {  // straight alpha: average the covered samples only
                p[0] = static_cast<unsigned char>(std::lround(r / covered));
                p[1] = static_cast<unsigned char>(std::lround(g / covered));
                p[2] = static_cast<unsigned char>(std::lround(b / covered));
                p[3] = static_cast<unsigned char>(std::lround(255.0f * covered / sample_count));
            }
        }
    }

    return write_square_png(output, size, rgba, "icon_generator");
}
