/*
 * Tests the band renderer. output_height derives the export height from the chapter's aspect
 * ratio. render_region_uncached and render_region draw a band of output rows, the latter through a
 * RenderCache of decoded and clipped images. region_sources prepares a band once so that
 * render_region_into can fill strips of it into a shared target, from several threads. The tests
 * compare bands against each other, against whole renders and against pixels computed with the
 * same blend_pixel and draw_stroke helpers, so they check layout and coverage rules rather than
 * colour arithmetic.
 */
#include "compositor/render_region.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "compositor/blend_pixel.hpp"
#include "compositor/draw_stroke.hpp"
#include "compositor/text_preview.hpp"
#include "effects/effect_strokes.hpp"
#include "render_fixture.hpp"

namespace {

using compositor::RgbaBitmap;
using model::Rgba;
using namespace render_fixture;

// The background every band starts from: an empty chapter renders to this colour alone.
constexpr Rgba render_region_white{255, 255, 255, 255};
constexpr Rgba red{220, 0, 0, 255};
constexpr Rgba blue{0, 0, 210, 255};

Rgba blended(Rgba under, Rgba colour, float factor) {
    // Blends on a 1x1 bitmap through blend_pixel, so expected colours round exactly as the
    // renderer's do.
    RgbaBitmap pixel = RgbaBitmap::filled(1, 1, under);
    compositor::blend_pixel(pixel.pixel(0, 0), colour, factor);
    return pixel.at(0, 0);
}

RgbaBitmap render(const model::Chapter& c, const story_file::ImageStore& images, std::uint32_t top,
                  std::uint32_t height, std::uint32_t width) {
    // On failure the error message joins the test failure and an empty bitmap is returned, so
    // later comparisons fail instead of dereferencing an empty result.
    auto bitmap = compositor::render_region_uncached(c, images, top, height, width);
    EXPECT_TRUE(bitmap.has_value()) << bitmap.error().message();
    return bitmap ? std::move(*bitmap) : RgbaBitmap{};
}

std::string render_error(const model::Chapter& c, const story_file::ImageStore& images, std::uint32_t top,
                         std::uint32_t height, std::uint32_t width) {
    auto bitmap = compositor::render_region_uncached(c, images, top, height, width);
    // A success maps to "no error", so a comparison against an expected message fails with
    // readable output.
    return bitmap ? std::string("no error") : bitmap.error().message();
}

// Rows [top, top + band.height) of `whole` equal `band`.
bool rows_match(const RgbaBitmap& whole, const RgbaBitmap& band, std::uint32_t top) {
    if (whole.width != band.width) return false;
    for (std::uint32_t y = 0; y < band.height; ++y) {
        for (std::uint32_t x = 0; x < band.width; ++x) {
            if (whole.at(x, top + y) != band.at(x, y)) return false;
        }
    }
    return true;
}

// The fixture chapter: one layer of each kind, several across row 1280.
struct Fixture {
    story_file::ImageStore images;
    model::Chapter chapter;

    Fixture() {
        images[7] = png_of(quadrant_image(8));
        // The bubble spans rows 1180 to 1380 and so crosses row 1280, where the band tests split
        // the chapter at width 1600.
        model::Layer text =
            bubble_layer(5, "Two layers meet here, wrapped over lines.", 300.0f, 1180.0f, 360.0f, 200.0f);
        chapter = render_fixture::chapter(
            1600, 2560,
            {shape_layer(1, 100.0f, 200.0f, 300.0f, 400.0f, red), image_layer(2, 7, 500.0f, 1000.0f, 400.0f, 800.0f),
             stroke_layer(3, 1000.0f, 1100.0f, {{0.0f, 0.0f}, {120.0f, 300.0f}, {300.0f, 320.0f}}, {30, 90, 30, 255},
                          9.0f),
             effect_layer(4, 1100.0f, 1200.0f, 300.0f, 200.0f), text,
             shape_layer(6, 300.0f, 500.0f, 200.0f, 200.0f, blue, 0.5f)});
    }
};

TEST(OutputHeight, RoundsUpAndRefusesBadSizes) {
    const auto c = chapter(1600, 2560, {});
    // Output height is ceil(chapter height * output width / chapter width): 2560 * 940 / 1600 =
    // 1504 exactly, while 10 * 1 / 3 rounds up to 4.
    EXPECT_EQ(compositor::output_height(c, 1600).value(), 2560u);
    EXPECT_EQ(compositor::output_height(c, 800).value(), 1280u);
    EXPECT_EQ(compositor::output_height(c, 940).value(), 1504u);
    EXPECT_EQ(compositor::output_height(chapter(3, 10, {}), 1).value(), 4u);  // ceil(10 / 3)
    for (const auto& [w, h, out] : std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{
             {0, 100, 100}, {100, 0, 100}, {100, 100, 0}, {100, 100, 8193}}) {
        EXPECT_EQ(compositor::output_height(chapter(w, h, {}), out).error().message(),
                  "Invalid canvas/export dimensions");
    }
    EXPECT_EQ(compositor::output_height(chapter(100, 100, {}), 8192).value(), 8192u);
    // The scaled height, about twice the uint32 maximum, cannot be returned as a uint32 and gets
    // its own error.
    const auto tall = compositor::output_height(chapter(1, std::numeric_limits<std::uint32_t>::max(), {}), 2);
    EXPECT_EQ(tall.error().message(), "Export is too tall");
}

TEST(RenderRegion, RefusesRegionsOutsideTheChapterAndOversizedSlices) {
    const auto c = chapter(100, 200, {});
    const story_file::ImageStore none;
    const std::string outside = "Export region lies outside the chapter";
    // A region must start above the output height, have at least one row and end within it: 100 +
    // 101 = 201 overruns the 200 rows of this chapter, while 100 + 100 is accepted.
    EXPECT_EQ(render_error(c, none, 200, 1, 100), outside);  // top = out_h
    EXPECT_EQ(render_error(c, none, 0, 0, 100), outside);
    EXPECT_EQ(render_error(c, none, 100, 101, 100), outside);
    EXPECT_EQ(render_error(c, none, 0, 1, 0), "Invalid canvas/export dimensions");
    EXPECT_EQ(render(c, none, 100, 100, 100).height, 100u);

    const auto tall = chapter(8000, 8000, {});
    // At width 8000 a slice of 4000 rows is 32,000,000 pixels and allowed; 4001 rows make
    // 32,008,000 pixels and are refused.
    EXPECT_EQ(render_error(tall, none, 0, 4001, 8000), "Export slice exceeds 32 megapixels");
    const RgbaBitmap widest = render(tall, none, 0, 4000, 8000);
    EXPECT_EQ(widest.width, 8000u);
    EXPECT_EQ(widest.height, 4000u);
}

TEST(RenderRegion, EmptyChapterIsOpaqueWhite) {
    const RgbaBitmap band = render(chapter(300, 300, {}), {}, 10, 50, 150);
    EXPECT_EQ(band, RgbaBitmap::filled(150, 50, render_region_white));
}

TEST(RenderRegion, ShapesFollowListOrderOpacityAndVisibility) {
    model::Layer hidden = shape_layer(3, 0.0f, 0.0f, 100.0f, 100.0f, {0, 0, 0, 255});
    hidden.visible = false;
    model::Layer transparent = shape_layer(4, 0.0f, 0.0f, 100.0f, 100.0f, {0, 0, 0, 255}, 0.0f);
    model::Layer locked = shape_layer(5, 80.0f, 80.0f, 10.0f, 10.0f, {0, 0, 0, 255});
    locked.locked = true;
    const auto c = chapter(100, 100,
                           {shape_layer(1, 10.0f, 10.0f, 40.0f, 40.0f, red),
                            shape_layer(2, 30.0f, 30.0f, 40.0f, 40.0f, blue, 0.5f), hidden, transparent, locked});
    const RgbaBitmap band = render(c, {}, 0, 100, 100);
    EXPECT_EQ(band.at(15, 15), red);
    EXPECT_EQ(band.at(35, 35), blended(red, blue, 0.5f));  // later on top, at half strength
    EXPECT_EQ(band.at(60, 60), blended(render_region_white, blue, 0.5f));
    EXPECT_EQ(band.at(5, 5), render_region_white);
    EXPECT_EQ(band.at(85, 85), (Rgba{0, 0, 0, 255}));  // locked layers are drawn
}

TEST(RenderRegion, InvalidCoordinatesFailOnlyForDrawnLayers) {
    // A NaN x is only checked once the layer would draw: while it is hidden or at opacity 0 it is
    // skipped and the band stays white.
    model::Layer broken = shape_layer(1, std::nanf(""), 0.0f, 10.0f, 10.0f, red);
    broken.visible = false;
    EXPECT_EQ(render(chapter(100, 100, {broken}), {}, 0, 100, 100), RgbaBitmap::filled(100, 100, render_region_white));
    broken.visible = true;
    broken.opacity = 0.0f;
    EXPECT_EQ(render(chapter(100, 100, {broken}), {}, 0, 100, 100), RgbaBitmap::filled(100, 100, render_region_white));
    broken.opacity = 0.5f;
    EXPECT_EQ(render_error(chapter(100, 100, {broken}), {}, 0, 100, 100), "Layer contains invalid coordinates");
    // An infinite width counts as invalid just as NaN does.
    model::Layer infinite = shape_layer(2, 0.0f, 0.0f, std::numeric_limits<float>::infinity(), 10.0f, red);
    EXPECT_EQ(render_error(chapter(100, 100, {infinite}), {}, 0, 100, 100), "Layer contains invalid coordinates");
}

TEST(RenderRegion, ShapeEdgesFollowTheOutputWidth) {
    const Fixture f;
    for (const std::uint32_t width : {800u, 940u, 1600u}) {
        SCOPED_TRACE(width);
        const float k = static_cast<float>(width) / 1600.0f;
        // The same ceiling division as output_height, done in 64 bits.
        const auto expected_height = static_cast<std::uint32_t>((std::uint64_t{width} * 2560 + 1599) / 1600);
        const RgbaBitmap band = render(f.chapter, f.images, 0, expected_height, width);
        ASSERT_EQ(band.height, expected_height);
        // The expectations imply that a shape fills every pixel its scaled rect touches, with no
        // partial-coverage blending at its edges. At width 940, k = 0.5875 puts the left edge at
        // 58.75, so column 58 is fully red and column 57 white.
        const auto x0 = static_cast<std::uint32_t>(std::floor(100.0f * k));
        const auto x1 = static_cast<std::uint32_t>(std::ceil(400.0f * k));
        const auto row = static_cast<std::uint32_t>(std::ceil(300.0f * k));
        EXPECT_EQ(band.at(x0, row), red);
        EXPECT_EQ(band.at(x1 - 1, row), red);
        EXPECT_EQ(band.at(x0 - 1, row), render_region_white);
        EXPECT_EQ(band.at(x1, row), render_region_white);
    }
}

TEST(RenderRegion, BandsThatSplitLayersMatchOneTallBand) {
    const Fixture f;
    for (const std::uint32_t width : {800u, 940u, 1600u}) {
        SCOPED_TRACE(width);
        const std::uint32_t out_h = compositor::output_height(f.chapter, width).value();
        // At width 1600 the split falls on row 1280, which runs through the fixture's image,
        // stroke, effect and bubble layers.
        const std::uint32_t split = out_h / 2;
        // One cache serves both halves, so the lower band can reuse what the upper one decoded.
        compositor::RenderCache cache;
        const RgbaBitmap whole = render(f.chapter, f.images, 0, out_h, width);
        const auto upper = compositor::render_region(f.chapter, f.images, 0, split, width, cache);
        const auto lower = compositor::render_region(f.chapter, f.images, split, out_h - split, width, cache);
        ASSERT_TRUE(upper && lower);
        EXPECT_TRUE(rows_match(whole, *upper, 0));
        EXPECT_TRUE(rows_match(whole, *lower, split));
    }
}

TEST(RenderRegionInto, StripsOnSeveralThreadsMatchTheWholeBand) {
    const Fixture f;
    const Rgba marker{1, 2, 3, 4};
    for (const std::uint32_t width : {800u, 940u, 1600u}) {
        SCOPED_TRACE(width);
        const std::uint32_t top = 100;  // a band that starts below row 0 and crosses every layer
        const std::uint32_t height = compositor::output_height(f.chapter, width).value() - 200;
        compositor::RenderCache cache;
        // Sources are prepared once for the whole band and shared by every thread below.
        const auto sources = compositor::region_sources(f.chapter, f.images, top, height, width, cache);
        ASSERT_TRUE(sources) << sources.error().message();
        // Strip borders on run borders, inside runs and one row apart.
        std::vector<std::uint32_t> borders{
            0, 1, compositor::render_run_rows, 100, 2 * compositor::render_run_rows, 129, 640, height / 2, height - 1};
        // Sorting makes consecutive borders bound the strips, and appending height makes the
        // strips cover every band row.
        std::sort(borders.begin(), borders.end());
        borders.push_back(height);
        // Filled with a marker colour, so any row that no strip wrote would differ from the
        // single-band render.
        RgbaBitmap strips = RgbaBitmap::filled(width, height, marker);
        std::vector<std::string> outcomes(borders.size() - 1);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i + 1 < borders.size(); ++i) {
            // Each thread writes only its own rows of strips and its own outcome slot. Passing
            // borders[i] as the target row and top + borders[i] as the output row keeps target and
            // band rows aligned.
            threads.emplace_back([&, i] {
                const auto drawn = compositor::render_region_into(strips, borders[i], f.chapter, *sources,
                                                                  top + borders[i], borders[i + 1] - borders[i]);
                outcomes[i] = drawn ? "drawn" : drawn.error().message();
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(outcomes, std::vector<std::string>(outcomes.size(), "drawn"));
        EXPECT_EQ(strips, render(f.chapter, f.images, top, height, width));
    }
}

TEST(RenderRegionInto, WritesOnlyItsRowsAndRefusesRowsOutsideTheBand) {
    const Fixture f;
    const Rgba marker{1, 2, 3, 4};
    compositor::RenderCache cache;
    const auto sources = compositor::region_sources(f.chapter, f.images, 1000, 400, 1600, cache);
    ASSERT_TRUE(sources) << sources.error().message();
    RgbaBitmap target = RgbaBitmap::filled(1600, 300, marker);
    // Rows 1200 to 1300 of the prepared 1000 to 1400 go to target rows 50 to 150, which must equal
    // rows 200 to 300 of a render of the same band.
    ASSERT_TRUE(compositor::render_region_into(target, 50, f.chapter, *sources, 1200, 100));
    const RgbaBitmap band = render(f.chapter, f.images, 1000, 400, 1600);
    EXPECT_EQ(compositor::copy_rect(target, 0, 50, 1600, 100), compositor::copy_rect(band, 0, 200, 1600, 100));
    EXPECT_EQ(compositor::copy_rect(target, 0, 0, 1600, 50), RgbaBitmap::filled(1600, 50, marker));
    EXPECT_EQ(compositor::copy_rect(target, 0, 150, 1600, 150), RgbaBitmap::filled(1600, 150, marker));

    model::Chapter fewer_layers = f.chapter;
    fewer_layers.layers.pop_back();
    RgbaBitmap narrow = RgbaBitmap::filled(800, 300, marker);
    struct Case {
        const char* name;
        RgbaBitmap* target;
        const model::Chapter* chapter;
        std::uint32_t first_target_row;
        std::uint32_t top;
        std::uint32_t height;
    };
    // Each case breaks one precondition. The rows start above 1000, end past 1400 (1300 + 101 =
    // 1401), are empty, or overrun the 300 target rows (250 + 51 = 301). Or the target's width
    // differs from the prepared 1600, or the chapter has one layer fewer than the one the sources
    // came from.
    for (const Case& c : std::vector<Case>{{"starts above the band", &target, &f.chapter, 0, 999, 10},
                                           {"ends below the band", &target, &f.chapter, 0, 1300, 101},
                                           {"no rows", &target, &f.chapter, 0, 1000, 0},
                                           {"past the target's last row", &target, &f.chapter, 250, 1000, 51},
                                           {"target of another width", &narrow, &f.chapter, 0, 1000, 10},
                                           {"another chapter", &target, &fewer_layers, 0, 1000, 10}}) {
        SCOPED_TRACE(c.name);
        const RgbaBitmap before = *c.target;
        const auto drawn =
            compositor::render_region_into(*c.target, c.first_target_row, *c.chapter, *sources, c.top, c.height);
        ASSERT_FALSE(drawn);
        EXPECT_EQ(drawn.error().message(), "Render rows lie outside the prepared region");
        // A refused call leaves the target untouched.
        EXPECT_EQ(*c.target, before);
    }
}

TEST(RenderRegion, ImageLayerSamplesItsSourceBilinearly) {
    const Fixture f;
    // The 16 x 16 quadrant image spans x 500 to 900 and y 1000 to 1800, so each 8-pixel quadrant
    // covers 200 by 400 chapter pixels and the quadrants meet at x 700 and y 1400.
    const RgbaBitmap band = render(f.chapter, f.images, 1280, 1280, 1600);
    // Deep inside each quadrant all four taps have its colour.
    const RgbaBitmap top_band = render(f.chapter, f.images, 0, 1280, 1600);
    EXPECT_EQ(top_band.at(600, 1100), red);
    EXPECT_EQ(top_band.at(800, 1100), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(band.at(600, 1700 - 1280), blue);
    // The yellow quadrant's own alpha of 128 does the blending; the layer factor stays 1.
    EXPECT_EQ(band.at(850, 1700 - 1280), blended(render_region_white, {250, 250, 0, 128}, 1.0f));
    // Columns 499 and 900 lie just outside the layer's span from 500 to 900.
    EXPECT_EQ(band.at(499, 1700 - 1280), render_region_white);
    EXPECT_EQ(band.at(900, 1700 - 1280), render_region_white);
}

TEST(RenderRegion, TransparentNeighboursDoNotDarkenImageEdges) {
    // A 2 x 1 image, opaque red beside fully transparent black.
    RgbaBitmap source = RgbaBitmap::zeroed(2, 1);
    source.set(0, 0, {255, 0, 0, 255});
    story_file::ImageStore images{{9, png_of(source)}};
    const auto c = chapter(100, 100, {image_layer(1, 9, 0.0f, 0.0f, 100.0f, 50.0f)});
    const RgbaBitmap band = render(c, images, 0, 100, 100);
    // Each source pixel spans 50 columns. At column 30, px = 0.61 - 0.5 = 0.11 and alpha is 0.89,
    // about 227. The colour stays full red, so the transparent black tap lowers alpha only and
    // does not pull the colour toward black.
    for (const std::uint32_t col : {30u, 49u, 60u, 74u}) {
        SCOPED_TRACE(col);
        // u = (col + 0.5) / 100, px = u * 2 - 0.5: the red tap weighs 1 - px.
        const float px = std::clamp((static_cast<float>(col) + 0.5f) / 100.0f * 2.0f - 0.5f, 0.0f, 1.0f);
        const float alpha = 1.0f - px;
        const Rgba sample{255, 0, 0, static_cast<std::uint8_t>(std::round(alpha * 255.0f))};
        EXPECT_EQ(band.at(col, 20), blended(render_region_white, sample, 1.0f));
    }
    EXPECT_EQ(band.at(99, 20), render_region_white);  // only transparent taps
}

TEST(RenderRegion, LassoMaskLimitsTheImage) {
    RgbaBitmap source = RgbaBitmap::filled(4, 4, red);
    story_file::ImageStore images{{9, png_of(source)}};
    model::Layer layer = image_layer(1, 9, 0.0f, 0.0f, 100.0f, 100.0f);
    auto& image = std::get<model::Image>(layer.kind);

    EXPECT_EQ(render(chapter(100, 100, {layer}), images, 0, 100, 100).at(90, 90), red);  // empty mask: whole image

    // A two-point mask encloses nothing, so the image vanishes entirely rather than being drawn
    // unmasked.
    image.mask = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    EXPECT_EQ(render(chapter(100, 100, {layer}), images, 0, 100, 100),
              RgbaBitmap::filled(100, 100, render_region_white));

    // Left half, its right edge through the middle of column 50.
    image.mask = {{0.0f, 0.0f}, {0.505f, 0.0f}, {0.505f, 1.0f}, {0.0f, 1.0f}};
    // 0.505 of the 100-pixel layer is 50.5, so half of column 50's samples lie inside the mask.
    const RgbaBitmap band = render(chapter(100, 100, {layer}), images, 0, 100, 100);
    EXPECT_EQ(band.at(49, 40), red);
    EXPECT_EQ(band.at(50, 40), blended(render_region_white, red, 0.5f));  // one sample column of two
    EXPECT_EQ(band.at(51, 40), render_region_white);
}

TEST(RenderRegion, SourceRectShowsTheCroppedPart) {
    story_file::ImageStore images{{7, png_of(quadrant_image(8))}};
    model::Layer layer = image_layer(1, 7, 0.0f, 0.0f, 100.0f, 100.0f);
    // Keeps the upper right quarter of the image, the green quadrant, and stretches it over the
    // whole 100 x 100 layer.
    std::get<model::Image>(layer.kind).source_rect = model::SourceRect{0.5f, 0.0f, 0.5f, 0.5f};
    const RgbaBitmap band = render(chapter(100, 100, {layer}), images, 0, 100, 100);
    EXPECT_EQ(band.at(50, 50), (Rgba{0, 200, 0, 255}));  // the green quadrant fills the layer
}

TEST(RenderRegion, StrokesAndEffectsDrawThroughTheStrokeRasteriser) {
    const Fixture f;
    const RgbaBitmap band = render(f.chapter, f.images, 0, 2560, 1600);
    RgbaBitmap expected = RgbaBitmap::filled(1600, 2560, render_region_white);
    const model::Layer& stroke = f.chapter.layers[2];
    const auto& s = std::get<model::Stroke>(stroke.kind);
    // The expectation replays the layer through draw_stroke on a white full-size bitmap, so the
    // band must match it pixel for pixel.
    compositor::draw_stroke(expected, 0, 1.0f, stroke, s.points, s.color, s.size);
    const model::Layer& effect = f.chapter.layers[3];
    // Effect strokes are generated for the layer's 300 x 200 size and drawn one by one like plain
    // strokes.
    for (const auto& line : effects::effect_strokes(std::get<model::Effect>(effect.kind).effect, 300.0f, 200.0f)) {
        compositor::draw_stroke(expected, 0, 1.0f, effect, line.points, line.color, line.width);
    }
    // The stroke and effect live right of every other layer.
    for (std::uint32_t y = 1000; y < 1500; ++y) {
        for (std::uint32_t x = 960; x < 1600; ++x) ASSERT_EQ(band.at(x, y), expected.at(x, y)) << x << "," << y;
    }
    EXPECT_EQ(band.at(1000, 1100), (Rgba{30, 90, 30, 255}));  // on the stroke's first point
}

TEST(RenderRegion, MissingAndBrokenImagesFail) {
    model::Layer layer = image_layer(1, 42, 0.0f, 0.0f, 50.0f, 50.0f);
    // With no bytes for asset 42 the error names the asset; once the image carries a clip, the
    // same lack is reported as a missing clipped image.
    EXPECT_EQ(render_error(chapter(100, 100, {layer}), {}, 0, 100, 100), "Missing image asset 42");
    std::get<model::Image>(layer.kind).clip = std::make_shared<const model::ImageClip>();
    EXPECT_EQ(render_error(chapter(100, 100, {layer}), {}, 0, 100, 100), "Missing clipped image");

    story_file::ImageStore garbage{
        {42, std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4, 5})}};
    const auto plain =
        compositor::render_region_uncached(chapter(100, 100, {image_layer(1, 42, 0, 0, 50, 50)}), garbage, 0, 100, 100);
    ASSERT_FALSE(plain);
    // Undecodable bytes give a headline that names the asset and wraps at least one deeper error.
    EXPECT_EQ(plain.error().headline(), "Cannot decode asset 42");
    EXPECT_GE(plain.error().chain().size(), 2u);
    const auto clipped = compositor::render_region_uncached(chapter(100, 100, {layer}), garbage, 0, 100, 100);
    ASSERT_FALSE(clipped);
    EXPECT_EQ(clipped.error().headline(), plain.error().chain()[1]);  // the decoder's own error, unwrapped
}

TEST(RenderRegion, LayersOutsideTheBandAreNeverDecoded) {
    story_file::ImageStore images{{7, png_of(quadrant_image(4))}};
    // Asset 8 has no bytes: looking it up would fail the render.
    const auto c =
        chapter(100, 1000,
                {image_layer(1, 7, 0.0f, 0.0f, 100.0f, 100.0f), image_layer(2, 8, 0.0f, 700.0f, 50.0f, 50.0f),
                 image_layer(3, 8, 0.0f, 50.0f, 0.0f, 50.0f)});  // no area
    // Band 0 to 200 meets layer 1 and the zero-width layer 3 at rows 50 to 100. The render
    // succeeds only if layer 3 is skipped before its asset is looked up.
    compositor::RenderCache cache;
    ASSERT_TRUE(compositor::render_region(c, images, 0, 200, 100, cache));
    ASSERT_EQ(cache.decoded.size(), 1u);
    const auto first = cache.decoded.at(7);
    ASSERT_TRUE(compositor::render_region(c, images, 50, 100, 100, cache));
    EXPECT_EQ(cache.decoded.at(7), first);  // decoded once for both bands
    // quadrant_image(4) is 8 x 8 RGBA, 256 bytes, the only cached entry.
    EXPECT_EQ(cache.cached_bytes, 8u * 8u * 4u);
    ASSERT_TRUE(compositor::render_region(c, images, 200, 400, 100, cache));
    EXPECT_EQ(cache.decoded.size(), 1u);  // asset 7 lies above this band
    // Rows 600 to 800 reach layer 2 at row 700, so asset 8 is needed and missing.
    EXPECT_EQ(compositor::render_region(c, images, 600, 200, 100, cache).error().message(), "Missing image asset 8");
    EXPECT_EQ(cache.decoded.at(7), first);  // a failure keeps what the cache held
}

TEST(RenderRegion, ClippedImagesAreKeyedByTheSharedClipRecord) {
    const RgbaBitmap source = RgbaBitmap::filled(4, 4, red);
    story_file::ImageStore images{{7, png_of(source)}};
    auto mask = std::make_shared<model::SelectionMask>();
    mask->width = 4;
    mask->height = 4;
    mask->bits = {0xFFFFu};
    model::ImageClip clip;
    clip.selection = mask;
    const auto shared = std::make_shared<const model::ImageClip>(clip);
    const auto equal_copy = std::make_shared<const model::ImageClip>(clip);

    std::vector<model::Layer> layers;
    for (std::uint64_t id = 1; id <= 3; ++id) {
        model::Layer layer = image_layer(id, 7, 0.0f, static_cast<float>(id) * 20.0f, 10.0f, 10.0f);
        // Layers 1 and 2 share one clip object; layer 3's clip is an equal copy held separately.
        std::get<model::Image>(layer.kind).clip = id == 3 ? equal_copy : shared;
        layers.push_back(layer);
    }
    compositor::RenderCache cache;
    const auto c = chapter(100, 100, layers);
    auto band = compositor::render_region(c, images, 0, 100, 100, cache);
    ASSERT_TRUE(band) << band.error().message();
    EXPECT_TRUE(cache.decoded.empty());
    // There are two entries, not one: the equal copy gets its own entry because the key holds the
    // clip pointer, and the unclipped decode is not kept.
    EXPECT_EQ(cache.clipped.size(), 2u);
    const auto kept = cache.clipped.at({7, shared});
    ASSERT_TRUE(compositor::render_region(c, images, 10, 50, 100, cache));
    EXPECT_EQ(cache.clipped.at({7, shared}), kept);  // clipped once for every band
}

TEST(RenderCache, StaysWithinItsBudget) {
    // 2048 x 2048 images: 16 MiB each, so the seventh does not fit beside six.
    story_file::ImageStore images;
    std::vector<model::Layer> layers;
    for (std::uint64_t id = 1; id <= 8; ++id) {
        images[id] = png_of(RgbaBitmap::filled(2048, 2048, {static_cast<std::uint8_t>(id * 20), 0, 0, 255}));
        // Each layer is 10 rows tall at rows 0, 10, ..., 70, so each 10-row band below meets
        // exactly one image.
        layers.push_back(image_layer(id, id, 0.0f, static_cast<float>(id - 1) * 10.0f, 10.0f, 10.0f));
    }
    const auto c = chapter(100, 100, layers);
    compositor::RenderCache cache;
    const std::uint64_t image_bytes = 2048ull * 2048 * 4;
    for (std::uint32_t top = 0; top < 80; top += 10) {
        ASSERT_TRUE(compositor::render_region(c, images, top, 10, 100, cache));
        EXPECT_LE(cache.cached_bytes, compositor::render_cache_budget);
        // cached_bytes stays an exact sum of 16 MiB entries: 6 × 16 = 96 MiB fits the budget,
        // while 112 MiB would not.
        EXPECT_EQ(cache.cached_bytes, (cache.decoded.size() + cache.clipped.size()) * image_bytes);
    }
    EXPECT_LT(cache.decoded.size(), 6u);  // emptied when the seventh came
}

TEST(RenderCache, NeverStoresAnImageLargerThanTheBudget) {
    // 5024 x 5024 x 4 bytes is just above 96 MiB.
    story_file::ImageStore images{{1, png_of(RgbaBitmap::filled(5024, 5024, red))}};
    const auto c = chapter(100, 100, {image_layer(1, 1, 0.0f, 0.0f, 100.0f, 100.0f)});
    compositor::RenderCache cache;
    // An image above the budget is still decoded and drawn for this band, only not stored.
    const auto band = compositor::render_region(c, images, 0, 100, 100, cache);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->at(50, 50), red);
    EXPECT_TRUE(cache.decoded.empty());
    EXPECT_EQ(cache.cached_bytes, 0u);
}

TEST(RenderRegion, TextIsDrawnWhenOnlyItsBubbleMeetsTheBand) {
    // The text is empty, so any non-white pixel found above the rect can only come from the tail.
    model::Layer layer = bubble_layer(1, "", 100.0f, 300.0f, 200.0f, 100.0f);
    auto& style = text_of(layer).style;
    style.tail.enabled = true;
    style.tail.tip = {0.5f, -1.0f};  // a pointer reaching 100 pixels above the rect
    const auto c = chapter(400, 600, {layer});
    const RgbaBitmap band = render(c, {}, 0, 260, 400);  // ends above the rect
    bool drawn = false;
    for (std::uint32_t y = 200; y < 260 && !drawn; ++y) {
        for (std::uint32_t x = 100; x < 300 && !drawn; ++x) drawn = band.at(x, y) != render_region_white;
    }
    EXPECT_TRUE(drawn);
}

TEST(RenderRegion, TextLayerMatchesItsPreview) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        // The bubble bounds' corner at the chapter origin, so both paths use the same coordinates.
        model::Layer layer = bubble_layer(1, "Preview and band agree on every pixel.", 3.0f, 3.0f, 300.0f, 160.0f);
        // The preview is rendered at the same scale as the band: the chapter is 400 wide and the
        // band 400 × scale, so both map chapter units to pixels alike.
        const auto bounds_corner = compositor::render_text_preview(layer, scale);
        ASSERT_TRUE(bounds_corner);
        const auto c = chapter(400, 300, {layer});
        const auto width = static_cast<std::uint32_t>(400.0f * scale);
        const RgbaBitmap band = render(c, {}, 0, static_cast<std::uint32_t>(300.0f * scale), width);
        RgbaBitmap preview_on_white = RgbaBitmap::filled(band.width, band.height, render_region_white);
        // Composited at (0, 0) onto white, the preview must reproduce the band exactly, background
        // included.
        compositor::composite_over(preview_on_white, *bounds_corner, 0, 0);
        EXPECT_EQ(preview_on_white, band);
    }
}

}  // namespace
