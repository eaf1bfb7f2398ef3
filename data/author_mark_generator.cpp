// Draws Inkvale's author mark, 989 x 989 RGBA, into the PNG file named by the
// first argument. Run by the build. The mark is a drop of ink in the accent
// blue with a slab-serif "I" cut out of it and a fine contour around it, on a
// transparent ground. Shapes are signed distance fields, so every edge gets
// exact one-pixel anti-aliasing.

#include "square_png.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int size = 989;
constexpr float centre_x = size / 2.0f;

// The drop: a round belly drawn up to a small round tip.
constexpr float belly_y = 622.0f;
constexpr float belly_radius = 268.0f;
constexpr float tip_y = 150.0f;
constexpr float tip_radius = 9.0f;
constexpr float waist_y = 60.0f;      // above the belly's centre, where the sides start to draw in
constexpr float waist_pinch = 0.28f;  // how much narrower the drop gets towards the tip
// The contour: the drop's outline grown by `contour_gap`, `contour_width` thick.
constexpr float contour_gap = 34.0f;
constexpr float contour_width = 13.0f;
// The "I", centred on the belly.
constexpr float stem_half_width = 30.0f;
constexpr float letter_half_height = 165.0f;
constexpr float serif_half_width = 92.0f;
constexpr float serif_height = 40.0f;
constexpr float corner_radius = 6.0f;
constexpr float serif_fillet = 30.0f;

struct Colour {
    float r, g, b;
};
// The accent blue (122, 184, 245) lit slightly from above.
constexpr Colour top_colour{150.0f, 203.0f, 250.0f};
constexpr Colour bottom_colour{104.0f, 166.0f, 236.0f};

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to the drop, y measured upwards from the belly's centre.
// Narrowing the upper part draws the sides in towards the tip, as a falling
// drop's are; the field stays close enough to a distance for the edges.
float drop_distance(float x, float y) {
    const float rise = std::clamp((y - waist_y) / (belly_y - tip_y - waist_y), 0.0f, 1.0f);
    const float pinch = 1.0f + waist_pinch * rise * rise * (3.0f - 2.0f * rise);
    x = std::abs(x) * pinch;
    const float h = belly_y - tip_y;
    const float b = (belly_radius - tip_radius) / h;
    const float a = std::sqrt(1.0f - b * b);
    const float k = -b * x + a * y;
    float distance = a * x + b * y - belly_radius;
    if (k < 0.0f) distance = length(x, y) - belly_radius;
    if (k > a * h) distance = length(x, y - h) - tip_radius;
    return distance / pinch;  // keeps the contour's width even along the sides
}

// Signed distance to a box of half extents (hx, hy) with rounded corners.
float rounded_box_distance(float x, float y, float hx, float hy, float radius) {
    const float qx = std::abs(x) - hx + radius;
    const float qy = std::abs(y) - hy + radius;
    return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A union that fills the inner corners with round fillets `k` wide.
float smooth_union(float a, float b, float k) {
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// A slab-serif "I" whose serifs flow into the stem.
float letter_distance(float x, float y) {
    // The stem stops inside the serifs, so the fillets stay off their outer edges.
    const float stem = rounded_box_distance(x, y, stem_half_width, letter_half_height - serif_height * 0.75f, 0.0f);
    const float serif_offset = letter_half_height - serif_height / 2.0f;
    const float top = rounded_box_distance(x, y - serif_offset, serif_half_width, serif_height / 2.0f, corner_radius);
    const float foot = rounded_box_distance(x, y + serif_offset, serif_half_width, serif_height / 2.0f, corner_radius);
    return smooth_union(stem, std::min(top, foot), serif_fillet);
}

// Signed distance to the whole mark at pixel centre (px, py), image axes.
float mark_distance(float px, float py) {
    const float x = px - centre_x;
    const float y = belly_y - py;
    const float drop = drop_distance(x, y);
    const float ink = std::max(drop, -letter_distance(x, y));
    const float contour = std::abs(drop - contour_gap - contour_width / 2.0f) - contour_width / 2.0f;
    return std::min(ink, contour);
}

}  // namespace

int main(int argc, char** argv) {
    const char* output = png_output_argument(argc, argv, "author_mark_generator");
    if (output == nullptr) return 2;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    const float top = tip_y - contour_gap - contour_width;
    const float bottom = belly_y + belly_radius + contour_gap + contour_width;
    for (int py = 0; py < size; ++py) {
        const float t = std::clamp((static_cast<float>(py) - top) / (bottom - top), 0.0f, 1.0f);
        // Transparent pixels carry the colour too, so filtering never darkens the edges.
        const Colour c{top_colour.r + (bottom_colour.r - top_colour.r) * t,
                       top_colour.g + (bottom_colour.g - top_colour.g) * t,
                       top_colour.b + (bottom_colour.b - top_colour.b) * t};
        for (int px = 0; px < size; ++px) {
            const float distance = mark_distance(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            unsigned char* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            p[0] = static_cast<unsigned char>(std::lround(c.r));
            p[1] = static_cast<unsigned char>(std::lround(c.g));
            p[2] = static_cast<unsigned char>(std::lround(c.b));
            p[3] = static_cast<unsigned char>(std::lround(255.0f * coverage));
        }
    }

    return write_square_png(output, size, rgba, "author_mark_generator");
}
