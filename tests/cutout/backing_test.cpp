/*
 * Tests cutout::apply_backing, which lays a coloured halo behind the opaque subject of a bitmap in
 * place, and backing_grid, which sizes the grid the halo is computed on. Expected pixels are
 * rebuilt independently. halo_of turns a cell's distance to the subject, in eighths of a cell,
 * into a strength that is smoothstepped across the soft band of the reach. composite then lays
 * that halo under a pixel by the transparency the pixel leaves. Row cases give the subject and
 * distances by hand. Other tests cover no-op cases, opaque pixels kept, refused settings, and
 * large images run on a scaled grid with the reach scaled alike.
 */
#include "cutout/backing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using compositor::RgbaBitmap;

// Fully opaque default halo colour, used by most cases.
constexpr model::Rgba halo_colour{200, 100, 50, 255};

// Builds enabled settings by aggregate initialisation, so the argument order must match the member
// order of BackingSettings.
model::BackingSettings backing(std::uint16_t reach, std::uint8_t softness, std::uint16_t gaps,
                               model::Rgba colour = halo_colour) {
    return {true, colour, reach, softness, gaps};
}

// Rounds to nearest and clamps to 0..255 before narrowing, so an out-of-range float cannot wrap.
std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)); }

// Halo strength of a cell from its distance to the subject (eighths of a cell).
float halo_of(bool subject, std::uint16_t distance, float reach, std::uint8_t softness) {
    // Subject cells always carry the full halo, whatever the reach.
    if (subject) return 1.0f;
    if (reach <= 0.0f) return 0.0f;
    // The band is the soft part of the reach, reach x softness / 100, with a floor of an eighth of
    // a cell so the division below never divides by zero. Reach 3 at softness 50 gives a band of
    // 1.5 cells; softness 0 gives 0.125.
    const float band = std::max(reach - (1.0f - static_cast<float>(softness) / 100.0f) * reach, 0.125f);
    // f is 1 up to reach − band and falls to 0 at the reach. For reach 3, softness 100 and
    // distance 12 eighths (1.5 cells), f = (3 − 1.5) / 3 = 0.5.
    const float f = std::clamp((reach - static_cast<float>(distance) / 8.0f) / band, 0.0f, 1.0f);
    // Smoothstep 3f² − 2f³ eases both ends of the fade; f = 0.5 stays 0.5.
    return f * f * (3.0f - 2.0f * f);
}

// The halo laid behind one pixel: a = pixel alpha, hb = (1 - a) h colour alpha.
model::Rgba composite(model::Rgba pixel, float h, model::Rgba colour) {
    // Opaque pixels come out unchanged: the halo never shows through them.
    if (pixel.a == 255) return pixel;
    const float a = static_cast<float>(pixel.a) / 255.0f;
    // The halo only fills the coverage the pixel leaves, scaled by the strength and the colour's
    // own alpha.
    const float hb = (1.0f - a) * h * static_cast<float>(colour.a) / 255.0f;
    const float total = a + hb;
    // Zero total coverage means neither source contributes; returning early also avoids dividing
    // by zero.
    if (total <= 0.0f) return pixel;
    auto mix = [&](std::uint8_t p, std::uint8_t c) {
        // Channels are a coverage-weighted mean, not premultiplied. A clear pixel under a
        // full-strength opaque halo gets hb = 1 and total = 1, so it takes the halo colour
        // exactly.
        return channel((static_cast<float>(p) * a + static_cast<float>(c) * hb) / total);
    };
    return {mix(pixel.r, colour.r), mix(pixel.g, colour.g), mix(pixel.b, colour.b), channel(total * 255.0f)};
}

// Copies row y out so a whole row can be compared in one expectation.
std::vector<model::Rgba> row_of(const RgbaBitmap& bitmap, std::uint32_t y) {
    std::vector<model::Rgba> row;
    for (std::uint32_t x = 0; x < bitmap.width; ++x) row.push_back(bitmap.at(x, y));
    return row;
}

// One row; the halo grid is the bitmap itself (scale 1), so each pixel reads its own cell.
struct RowCase {
    // Shown by SCOPED_TRACE to say which case failed.
    const char* name;
    std::vector<model::Rgba> pixels;
    model::BackingSettings backing;
    std::vector<bool> subject;            // after closing the gaps
    std::vector<std::uint16_t> distance;  // to that subject, eighths of a cell
};

TEST(ApplyBacking, FadesTheHaloOverTheSoftPartOfTheReach) {
    const model::Rgba clear{0, 0, 0, 0};
    const model::Rgba opaque{90, 90, 90, 255};
    const model::Rgba faint{10, 20, 30, 8};  // alpha 8 is not subject
    const std::vector<model::Rgba> row7{opaque, clear, faint, clear, clear, clear, clear};
    const std::vector<model::Rgba> row9{opaque, clear, clear, clear, opaque, clear, clear, clear, clear};
    // The subject cell reads 4 eighths, its neighbour 4 (half a cell to the edge), and each
    // further cell 8 more. Distances stop growing at reach + 2 cells: 3 x 8 + 16 = 40 here, and 16
    // for reach 0.
    const RowCase cases[] = {
        {"soft", row7, backing(3, 100, 0), {1, 0, 0, 0, 0, 0, 0}, {4, 4, 12, 20, 28, 36, 40}},
        {"half soft", row7, backing(3, 50, 0), {1, 0, 0, 0, 0, 0, 0}, {4, 4, 12, 20, 28, 36, 40}},
        {"hard edged", row7, backing(3, 0, 0), {1, 0, 0, 0, 0, 0, 0}, {4, 4, 12, 20, 28, 36, 40}},
        {"reach 0 leaves everything outside the subject",
         row7,
         backing(0, 100, 0),
         {1, 0, 0, 0, 0, 0, 0},
         {4, 4, 12, 16, 16, 16, 16}},
        {"half transparent colour",
         row7,
         backing(3, 100, 0, {200, 100, 50, 128}),
         {1, 0, 0, 0, 0, 0, 0},
         {4, 4, 12, 20, 28, 36, 40}},
        // Gaps 4: half the gap, 2 cells = 16 eighths, closes the three-pixel hole.
        {"gap bridged", row9, backing(1, 100, 4), {1, 1, 1, 1, 1, 0, 0, 0, 0}, {24, 24, 20, 12, 4, 4, 12, 20, 24}},
        {"gap kept", row9, backing(1, 100, 0), {1, 0, 0, 0, 1, 0, 0, 0, 0}, {4, 4, 12, 4, 4, 4, 12, 20, 24}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaBitmap bitmap = RgbaBitmap::zeroed(static_cast<std::uint32_t>(c.pixels.size()), 1);
        for (std::uint32_t x = 0; x < bitmap.width; ++x) bitmap.set(x, 0, c.pixels[x]);
        std::vector<model::Rgba> expected;
        for (std::size_t x = 0; x < c.pixels.size(); ++x) {
            // The expected pixel is worked out from the hand-given subject flag and distance, not
            // from the code under test.
            const float h =
                halo_of(c.subject[x], c.distance[x], static_cast<float>(c.backing.reach), c.backing.softness);
            expected.push_back(composite(c.pixels[x], h, c.backing.color));
        }
        // apply_backing writes into the bitmap and reports success through has_value.
        ASSERT_TRUE(cutout::apply_backing(bitmap, c.backing).has_value());
        EXPECT_EQ(row_of(bitmap, 0), expected);
    }
}

// With softness 0 the band is an eighth of a cell, so cells at 4, 12 and 20 eighths (under 3 x 8 −
// 1 = 23) are full, and 28 is past the reach and stays clear.
TEST(ApplyBacking, SoftnessZeroGivesAHardEdgedHalo) {
    RgbaBitmap bitmap = RgbaBitmap::zeroed(7, 1);
    bitmap.set(0, 0, {90, 90, 90, 255});
    ASSERT_TRUE(cutout::apply_backing(bitmap, backing(3, 0, 0)).has_value());
    const model::Rgba full{200, 100, 50, 255};
    EXPECT_EQ(row_of(bitmap, 0), (std::vector<model::Rgba>{{90, 90, 90, 255}, full, full, full, {}, {}, {}}));
}

// Three routes to a no-op: backing disabled, a halo colour of alpha 0, and no pixel above alpha 8.
// Each leaves the bitmap equal to its copy.
TEST(ApplyBacking, NothingHappensWithoutAVisibleHaloOrSubject) {
    RgbaBitmap faint = RgbaBitmap::zeroed(6, 3);
    for (std::uint32_t x = 0; x < 6; ++x) faint.set(x, 1, {255, 255, 255, 8});
    RgbaBitmap subject = faint;
    subject.set(2, 1, {1, 2, 3, 200});
    struct Case {
        const char* name;
        // A reference to a named bitmap. The loop copies it before applying, so the original stays
        // as the expected value.
        const RgbaBitmap& bitmap;
        model::BackingSettings backing;
    };
    const Case cases[] = {
        {"disabled", subject, {false, halo_colour, 24, 100, 12}},
        {"colour alpha 0", subject, backing(24, 100, 12, {200, 100, 50, 0})},
        {"no pixel above alpha 8", faint, backing(24, 100, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaBitmap bitmap = c.bitmap;
        ASSERT_TRUE(cutout::apply_backing(bitmap, c.backing).has_value());
        EXPECT_EQ(bitmap, c.bitmap);
    }
}

TEST(ApplyBacking, NeverChangesOpaquePixels) {
    RgbaBitmap bitmap = RgbaBitmap::filled(9, 9, {10, 20, 30, 255});
    // A clear hole enclosed by opaque pixels; the expectation at the end shows it counts as inside
    // the subject.
    bitmap.set(4, 4, {0, 0, 0, 0});
    bitmap.set(0, 8, {5, 5, 5, 100});
    const RgbaBitmap before = bitmap;
    ASSERT_TRUE(cutout::apply_backing(bitmap, backing(24, 100, 12)).has_value());
    for (std::uint32_t y = 0; y < 9; ++y) {
        for (std::uint32_t x = 0; x < 9; ++x) {
            if (before.at(x, y).a == 255) {
                EXPECT_EQ(bitmap.at(x, y), before.at(x, y)) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(bitmap.at(4, 4), (model::Rgba{200, 100, 50, 255}));  // inside the subject: full halo
}

// Settings are validated even while disabled, and before the dimensions.
TEST(ApplyBacking, RefusesBadSettingsAndSizes) {
    struct Case {
        const char* name;
        RgbaBitmap bitmap;
        model::BackingSettings backing;
        const char* error;
    };
    const Case cases[] = {
        {"reach 513", RgbaBitmap::zeroed(4, 4), backing(513, 100, 12), "Invalid cutout backing settings"},
        {"checked while disabled",
         RgbaBitmap::zeroed(4, 4),
         {false, halo_colour, 24, 101, 12},
         "Invalid cutout backing settings"},
        {"empty bitmap", RgbaBitmap{}, backing(24, 100, 12), "Invalid cutout dimensions"},
        {"zero height", RgbaBitmap{5, 0, {}}, backing(24, 100, 12), "Invalid cutout dimensions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaBitmap bitmap = c.bitmap;
        const auto result = cutout::apply_backing(bitmap, c.backing);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message(), c.error);
    }
    // An empty bitmap with no visible halo has nothing to do.
    RgbaBitmap empty;
    // Default settings show no halo, so the call returns before the size check that refuses the
    // empty bitmap above.
    EXPECT_TRUE(cutout::apply_backing(empty, {}).has_value());
}

// Sizes up to 2048 keep scale 1. Otherwise the longer side becomes 2048 and the shorter is scaled
// by the same factor, rounded to nearest with at least one cell. For example, 7 x 2048 / 3000 ≈
// 4.78 gives 5, and 1 x 0.125 still gives 1.
TEST(BackingGrid, ScalesTheLongerSideToAtMost2048Cells) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        cutout::BackingGrid expected;
    };
    const Case cases[] = {
        {100, 50, {100, 50, 1.0f}},
        {2048, 2048, {2048, 2048, 1.0f}},
        {4096, 1024, {2048, 512, 0.5f}},
        {1024, 4096, {512, 2048, 0.5f}},
        {16'384, 1, {2048, 1, 0.125f}},
        {3000, 7, {2048, 5, 2048.0f / 3000.0f}},
        {2049, 2049, {2048, 2048, 2048.0f / 2049.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(cutout::backing_grid(c.width, c.height), c.expected);
    }
}

TEST(ApplyBacking, WorksOnTheScaledGridWithScaledReach) {
    // 4096 x 4 runs on a 2048 x 2 grid: reach 8 pixels is 4 cells. Pixels 0 and 1
    // are the subject, cell 0; cell c beyond it lies 4 + 8 (c - 1) eighths away.
    RgbaBitmap bitmap = RgbaBitmap::zeroed(4096, 4);
    for (std::uint32_t y = 0; y < 4; ++y) {
        bitmap.set(0, y, {0, 0, 0, 255});
        bitmap.set(1, y, {0, 0, 0, 255});
    }
    const model::BackingSettings settings = backing(8, 100, 0);
    std::vector<float> cells(2048);
    for (std::uint32_t c = 0; c < cells.size(); ++c) {
        // Distances are capped at 48 eighths, which is the reach of 4 cells x 8 plus 16.
        const auto distance = static_cast<std::uint16_t>(std::min<std::uint32_t>(c == 0 ? 4 : 4 + 8 * (c - 1), 48));
        cells[c] = halo_of(c == 0, distance, 4.0f, 100);
    }
    ASSERT_TRUE(cutout::apply_backing(bitmap, settings).has_value());
    for (std::uint32_t y = 0; y < 4; ++y) {
        // Maps the pixel centre to grid rows, clamped to the grid. Both grid rows hold the same
        // cells, so the vertical blend below leaves the row value as it is.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * 2.0f / 4.0f - 0.5f, 0.0f, 1.0f);
        const float ty = fy - std::floor(fy);
        for (std::uint32_t x = 2; x < 24; ++x) {
            // Horizontal pixel centre on the grid, clamped to the grid. For x = 2, (2.5 x 0.5) −
            // 0.5 = 0.75, so the value is 25 % cell 0 and 75 % cell 1.
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * 2048.0f / 4096.0f - 0.5f, 0.0f, 2047.0f);
            const auto x0 = static_cast<std::uint32_t>(fx);
            const float tx = fx - static_cast<float>(x0);
            const float row = (1.0f - tx) * cells[x0] + tx * cells[std::min(x0 + 1, 2047u)];
            const float h = (1.0f - ty) * row + ty * row;
            EXPECT_EQ(bitmap.at(x, y), composite({0, 0, 0, 0}, h, halo_colour)) << x << ", " << y;
        }
        EXPECT_EQ(bitmap.at(20, y), (model::Rgba{0, 0, 0, 0}));  // 9 cells out: beyond the reach
    }
}

}  // namespace
