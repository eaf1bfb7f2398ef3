/*
 * Tests `healing::content_aware_fill`, `healing::patch_cost` and `healing::fill_masked_region` on
 * synthetic stripe and gradient bitmaps with rectangular byte masks. Each mask has one byte per
 * pixel, in row-major order. `expect_filled_from_surroundings` is the shared check: every unmasked
 * pixel must be unchanged, and every masked pixel must hold a colour that already appears outside
 * the mask. The tests cover exact continuation of vertical stripes, identical output across
 * repeated and concurrent calls, and the error messages for unusable masks. They also rebuild the
 * patch cost by hand, check the alpha layout of `fill_masked_region`, and fill a region at the
 * largest size it accepts.
 */
#include "healing/content_aware_fill.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "healing/fill_masked_region.hpp"

namespace {

using compositor::RgbaBitmap;

// Vertical stripes of two colours, 3 pixels wide.
RgbaBitmap stripes(std::uint32_t width, std::uint32_t height) {
    // Columns alternate in groups of three by (x / 3) % 2. For example, x = 7 gives 7 / 3 = 2,
    // which is even, so that column is red, while x = 3..5 are blue.
    RgbaBitmap image = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.set(x, y, (x / 3) % 2 == 0 ? model::Rgba{220, 40, 40, 255} : model::Rgba{30, 60, 200, 255});
        }
    }
    return image;
}

// A diagonal colour gradient.
RgbaBitmap gradient(std::uint32_t width, std::uint32_t height) {
    RgbaBitmap image = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Each channel is cast to 8 bits. The sizes used here (at most 60 x 50) keep x * 4, y
            // * 4 and (x + y) * 2 below 256, so no value wraps and neighbouring pixels stay
            // distinct.
            image.set(x, y,
                      {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                       static_cast<std::uint8_t>((x + y) * 2), 255});
        }
    }
    return image;
}

// Marks the half-open rectangle [x0, x1) x [y0, y1) with 1 in a zeroed mask of width * height
// bytes, indexed as y * width + x. The caller keeps x1 <= width and y1 <= height.
std::vector<std::uint8_t> hole(std::uint32_t width, std::uint32_t height, std::uint32_t x0, std::uint32_t y0,
                               std::uint32_t x1, std::uint32_t y1) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height, 0);
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) mask[static_cast<std::size_t>(y) * width + x] = 1;
    }
    return mask;
}

using Colour = std::tuple<int, int, int, int>;

// A tuple is returned rather than `model::Rgba` so that colours can be stored in a `std::set`,
// which orders tuples lexicographically.
Colour colour_at(const RgbaBitmap& image, std::uint32_t x, std::uint32_t y) {
    const model::Rgba c = image.at(x, y);
    return {c.r, c.g, c.b, c.a};
}

// Checks that unmasked pixels are untouched and every filled pixel is a colour of the surroundings.
void expect_filled_from_surroundings(const RgbaBitmap& input, const RgbaBitmap& output,
                                     const std::vector<std::uint8_t>& mask) {
    ASSERT_EQ(output.width, input.width);
    ASSERT_EQ(output.height, input.height);
    // Collects the set of colours the fill may draw from: every input pixel whose mask byte is 0.
    std::set<Colour> surroundings;
    for (std::uint32_t y = 0; y < input.height; ++y) {
        for (std::uint32_t x = 0; x < input.width; ++x) {
            if (mask[static_cast<std::size_t>(y) * input.width + x] == 0) surroundings.insert(colour_at(input, x, y));
        }
    }
    for (std::uint32_t y = 0; y < input.height; ++y) {
        for (std::uint32_t x = 0; x < input.width; ++x) {
            if (mask[static_cast<std::size_t>(y) * input.width + x] == 0) {
                EXPECT_EQ(colour_at(output, x, y), colour_at(input, x, y)) << x << ", " << y;
            } else {
                // The output colour must match a surrounding colour exactly, so a fill that blends
                // two colours into a new one fails here.
                EXPECT_TRUE(surroundings.contains(colour_at(output, x, y))) << x << ", " << y;
            }
        }
    }
}

TEST(ContentAwareFill, FillsAHoleInStripesWithTheStripes) {
    const RgbaBitmap image = stripes(48, 40);
    // The hole covers x 18..29, which spans stripe groups 6 to 9, so both colours are cut out over
    // 10 rows.
    const auto mask = hole(48, 40, 18, 15, 30, 25);
    const auto filled = healing::content_aware_fill(image, mask);
    ASSERT_TRUE(filled) << filled.error().message();
    expect_filled_from_surroundings(image, *filled, mask);
    // The stripes run vertically, so the column interpolation continues them exactly.
    for (std::uint32_t y = 15; y < 25; ++y) {
        for (std::uint32_t x = 18; x < 30; ++x) EXPECT_EQ(filled->at(x, y), image.at(x, y)) << x << ", " << y;
    }
}

TEST(ContentAwareFill, FillsAHoleInAGradientFromItsSurroundings) {
    const RgbaBitmap image = gradient(40, 40);
    const auto mask = hole(40, 40, 12, 14, 26, 24);
    const auto filled = healing::content_aware_fill(image, mask);
    ASSERT_TRUE(filled);
    expect_filled_from_surroundings(image, *filled, mask);
}

TEST(ContentAwareFill, IsTheSameOnEveryRunAndThread) {
    const RgbaBitmap image = gradient(60, 50);
    // A 21 x 23 hole, large enough that a fill depending on run order or shared state would be
    // likely to show a difference.
    const auto mask = hole(60, 50, 20, 10, 41, 33);
    const auto first = healing::content_aware_fill(image, mask);
    ASSERT_TRUE(first);
    // Each thread writes only its own element of `results`, so the four threads never share output
    // storage.
    std::vector<RgbaBitmap> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        threads.emplace_back([&] { result = *healing::content_aware_fill(image, mask); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, *first);
    // A further call after the threads have joined must also match the first result.
    EXPECT_EQ(*healing::content_aware_fill(image, mask), *first);
}

TEST(ContentAwareFill, NeedsACleanWindowToSampleFrom) {
    struct Case {
        RgbaBitmap image;
        std::vector<std::uint8_t> mask;
        const char* message;
    };
    // 9 x 9 with a mark in the centre: every 5 x 5 window centre (2..6) sees it.
    std::vector<std::uint8_t> centre(81, 0);
    // Index 4 * 9 + 4 is pixel (4, 4), the centre of the 9 x 9 image.
    centre[4 * 9 + 4] = 1;
    // 10 x 10 with the same mark at (4, 4): the window at (7, 7) stays clean.
    std::vector<std::uint8_t> corner(100, 0);
    corner[4 * 10 + 4] = 1;
    // Second case: a 4-pixel-wide image cannot fit any 5 x 5 window at all. Third case: the mask
    // has 80 bytes for 81 pixels, which gives the region error rather than the sampling error.
    const Case cases[] = {
        {stripes(9, 9), centre, "Leave some unpainted surroundings for the fill to sample"},
        {stripes(4, 9), std::vector<std::uint8_t>(36, 0), "Leave some unpainted surroundings for the fill to sample"},
        {stripes(9, 9), std::vector<std::uint8_t>(80, 0), "Invalid fill region"},
    };
    for (const Case& c : cases) {
        const auto filled = healing::content_aware_fill(c.image, c.mask);
        ASSERT_FALSE(filled) << c.message;
        EXPECT_EQ(filled.error().message(), c.message);
    }
    // In the 10 x 10 image, window centres run 2..7, and the window at (7, 7) covers 5..9 on both
    // axes, so it misses the mark at (4, 4).
    EXPECT_TRUE(healing::content_aware_fill(stripes(10, 10), corner));
}

// Rebuilds `patch_cost` from its terms. These are a distance term, a guide term weighted by 16,
// and a neighbourhood term sampled at offsets -2, 0 and 2 on each axis. In that term, unmasked
// target neighbours count four times and masked ones once.
TEST(PatchCost, WeighsDistanceGuideAndSparseNeighbourhood) {
    // 9 x 9 images with distinct values so every term shows.
    RgbaBitmap input = gradient(9, 9);
    RgbaBitmap guide = stripes(9, 9);
    RgbaBitmap working = RgbaBitmap::filled(9, 9, {100, 100, 100, 255});
    std::vector<std::uint8_t> mask(81, 0);
    mask[1 * 9 + 1] = 1;
    const std::uint32_t target = 1 * 9 + 1;  // (1, 1): samples at x or y = -1 fall outside
    const std::uint32_t source = 4 * 9 + 6;  // (6, 4)

    const auto squared = [](const model::Rgba& a, const model::Rgba& b) {
        const auto d = [](int p, int q) { return static_cast<std::uint32_t>((p - q) * (p - q)); };
        return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
    };
    // Source (6, 4) minus target (1, 1) gives dx = 5 and dy = 3, so the distance term is 2 * (25 +
    // 9) = 68. The guide term compares the guide pixel at the target with the input pixel at the
    // source.
    std::uint32_t expected = 2 * (5 * 5 + 3 * 3) + 16 * squared(guide.at(1, 1), input.at(6, 4));
    for (int oy : {-2, 0, 2}) {
        for (int ox : {-2, 0, 2}) {
            const int tx = 1 + ox;
            const int ty = 1 + oy;
            // At target (1, 1), offset -2 reaches -1 on either axis, so only (1, 1), (3, 1), (1,
            // 3) and (3, 3) contribute. The source samples 4..8 x 2..6 always stay inside the
            // image.
            if (tx < 0 || ty < 0 || tx >= 9 || ty >= 9) continue;
            const std::uint32_t difference = squared(working.at(tx, ty), input.at(6 + ox, 4 + oy));
            // Only (1, 1) is masked, so it contributes its difference once, while the three other
            // samples contribute four times theirs.
            expected += mask[ty * 9 + tx] != 0 ? difference : 4 * difference;
        }
    }
    EXPECT_EQ(healing::patch_cost(working, guide, input, mask, target, source), expected);
}

// The patch from `fill_masked_region` must be transparent black outside the mask. Inside the mask
// it must carry the RGB that `content_aware_fill` gives for the same input, forced to alpha 255.
TEST(FillMaskedRegion, PatchIsOpaqueInsideTheMaskAndTransparentOutside) {
    const RgbaBitmap image = stripes(40, 30);
    const auto mask = hole(40, 30, 10, 10, 20, 18);
    const auto patch = healing::fill_masked_region(image, mask);
    ASSERT_TRUE(patch);
    const auto filled = healing::content_aware_fill(image, mask);
    for (std::uint32_t y = 0; y < 30; ++y) {
        for (std::uint32_t x = 0; x < 40; ++x) {
            if (mask[y * 40 + x] == 0) {
                EXPECT_EQ(patch->at(x, y), (model::Rgba{0, 0, 0, 0}));
            } else {
                const model::Rgba c = filled->at(x, y);
                EXPECT_EQ(patch->at(x, y), (model::Rgba{c.r, c.g, c.b, 255}));
            }
        }
    }
}

TEST(FillMaskedRegion, RefusesBadRegions) {
    struct Case {
        RgbaBitmap image;
        std::vector<std::uint8_t> mask;
        const char* message;
    };
    // A side of 4 is refused on either axis, and a 99-byte mask for 100 pixels is refused. 2001 x
    // 2000 is 4,002,000 pixels, just over the 2000 x 2000 size that the next test accepts. A mask
    // with no set byte gives its own message.
    const Case cases[] = {
        {stripes(4, 10), std::vector<std::uint8_t>(40, 1), "Invalid fill region"},
        {stripes(10, 4), std::vector<std::uint8_t>(40, 1), "Invalid fill region"},
        {stripes(10, 10), std::vector<std::uint8_t>(99, 1), "Invalid fill region"},
        {RgbaBitmap::zeroed(2'001, 2'000), std::vector<std::uint8_t>(4'002'000, 1), "Invalid fill region"},
        {stripes(10, 10), std::vector<std::uint8_t>(100, 0), "No painted area"},
    };
    for (const Case& c : cases) {
        const auto patch = healing::fill_masked_region(c.image, c.mask);
        ASSERT_FALSE(patch) << c.message;
        EXPECT_EQ(patch.error().message(), c.message);
    }
}

TEST(FillMaskedRegion, LargeRegionsAreFilledReducedAndScaledBack) {
    // 2000 x 2000 is the largest region; it is filled at 768 x 768.
    const RgbaBitmap image = RgbaBitmap::filled(2'000, 2'000, {90, 140, 60, 255});
    const auto mask = hole(2'000, 2'000, 900, 900, 1'000, 960);
    const auto patch = healing::fill_masked_region(image, mask);
    ASSERT_TRUE(patch) << patch.error().message();
    ASSERT_EQ(patch->width, 2'000u);
    // (950, 930) lies inside the 900..999 x 900..959 hole. (899, 930) is the column just left of
    // it and must stay transparent.
    EXPECT_EQ(patch->at(950, 930), (model::Rgba{90, 140, 60, 255}));
    EXPECT_EQ(patch->at(899, 930), (model::Rgba{0, 0, 0, 0}));
}

}  // namespace
