#include "compositor/lettering/text_raster.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "../render_fixture.hpp"
#include "compositor/blend_pixel.hpp"
#include "compositor/render_region.hpp"

namespace {

using compositor::RgbaBitmap;
using model::Rgba;
using namespace render_fixture;

constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba grey{128, 128, 128, 255};

Rgba blended(Rgba under, Rgba colour, float factor) {
    RgbaBitmap pixel = RgbaBitmap::filled(1, 1, under);
    compositor::blend_pixel(pixel.pixel(0, 0), colour, factor);
    return pixel.at(0, 0);
}

RgbaBitmap lettered(const model::Layer& layer, std::uint32_t width, std::uint32_t height, float scale,
                    std::uint32_t top = 0, Rgba background = white) {
    RgbaBitmap bitmap = RgbaBitmap::filled(width, height, background);
    EXPECT_TRUE(compositor::lettering::render_text_layer(bitmap, top, scale, layer));
    return bitmap;
}

// A Narration bubble: its body is the layer's rect, so edges are easy to find.
model::Layer narration(std::string text, float x, float y, float width, float height) {
    model::Layer layer = bubble_layer(1, std::move(text), x, y, width, height);
    text_of(layer).style.shape = model::BubbleShape::Narration;
    text_of(layer).style.outline_width = 2.0f;
    return layer;
}

bool has_colour(const RgbaBitmap& b, Rgba colour, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                std::uint32_t y1) {
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) {
            if (b.at(x, y) == colour) return true;
        }
    }
    return false;
}

// Pixels that are neither `a` nor `b` (glyph ink and its soft edges).
bool has_other_than(const RgbaBitmap& bm, Rgba a, Rgba b, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                    std::uint32_t y1) {
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) {
            if (bm.at(x, y) != a && bm.at(x, y) != b) return true;
        }
    }
    return false;
}

TEST(RenderTextLayer, EntryChecksDrawNothing) {
    const model::Layer good = narration("Hello", 10.0f, 10.0f, 100.0f, 50.0f);
    std::vector<model::Layer> quiet;
    quiet.push_back(shape_layer(1, 10.0f, 10.0f, 100.0f, 50.0f, {0, 0, 0, 255}));
    for (const float size :
         {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        model::Layer layer = good;
        text_of(layer).size = size;
        quiet.push_back(layer);
    }
    model::Layer flat = good;
    flat.height = 0.0f;
    quiet.push_back(flat);
    model::Layer outside = good;
    outside.y = 500.0f;  // below the band
    quiet.push_back(outside);
    for (const model::Layer& layer : quiet)
        EXPECT_EQ(lettered(layer, 200, 100, 1.0f), RgbaBitmap::filled(200, 100, white));
    EXPECT_NE(lettered(good, 200, 100, 1.0f), RgbaBitmap::filled(200, 100, white));
}

TEST(RenderTextLayer, FillsTheBodyAndStrokesItsEdge) {
    const model::Layer layer = narration("", 10.0f, 10.0f, 100.0f, 50.0f);
    const auto& style = text_of(layer).style;
    const RgbaBitmap b = lettered(layer, 200, 100, 1.0f);
    EXPECT_EQ(b.at(50, 30), style.fill);     // inside: both sample lines, full span
    EXPECT_EQ(b.at(50, 10), style.outline);  // on the top edge: centre 0.5 from the line, hw 1
    EXPECT_EQ(b.at(50, 9), style.outline);
    EXPECT_EQ(b.at(50, 8), white);  // 1.5 from the line: clamp(1 + 0.5 - 1.5) = 0
    EXPECT_EQ(b.at(10, 30), style.outline);
    EXPECT_EQ(b.at(7, 30), white);

    model::Layer thin = layer;
    text_of(thin).style.outline_width = 0.0f;
    const RgbaBitmap no_outline = lettered(thin, 200, 100, 1.0f);
    EXPECT_EQ(no_outline.at(50, 10), style.fill);
    EXPECT_EQ(no_outline.at(50, 9), white);
}

TEST(RenderTextLayer, OpacityCompositesTheLayerOnce) {
    model::Layer layer = narration("Half", 10.0f, 10.0f, 100.0f, 50.0f);
    layer.opacity = 0.5f;
    const RgbaBitmap b = lettered(layer, 200, 100, 1.0f);
    model::Layer opaque = layer;
    opaque.opacity = 1.0f;
    RgbaBitmap alone = RgbaBitmap::zeroed(200, 100);
    ASSERT_TRUE(compositor::lettering::render_text_layer(alone, 0, 1.0f, opaque));
    // The layer image alone on transparent equals the opaque layer; opacity then applies once.
    for (std::uint32_t y = 0; y < 100; ++y) {
        for (std::uint32_t x = 0; x < 200; ++x) {
            const Rgba image = alone.at(x, y);
            ASSERT_EQ(b.at(x, y), image.a == 0 ? white : blended(white, image, 0.5f)) << x << "," << y;
        }
    }
    const auto& text = text_of(layer);
    EXPECT_TRUE(has_colour(b, blended(white, text.color, 0.5f), 10, 10, 110, 60));  // text covers the fill fully
}

TEST(RenderTextLayer, GlyphsStayInsideTheTextArea) {
    // Rounded with zero share: the text area is the rect less the 12-pixel padding.
    model::Layer layer = bubble_layer(1, "Far too many words for this small bubble to hold them all inside", 20.0f,
                                      20.0f, 160.0f, 80.0f);
    const auto& text = text_of(layer);
    const RgbaBitmap b = lettered(layer, 220, 200, 1.0f);
    // Ink inside [32, 168) x [32, 88); below and right of it, inside the body, only the fill.
    EXPECT_TRUE(has_other_than(b, text.style.fill, white, 32, 32, 168, 88));
    for (std::uint32_t y = 88; y < 97; ++y) {
        for (std::uint32_t x = 60; x < 140; ++x) ASSERT_EQ(b.at(x, y), text.style.fill) << x << "," << y;
    }
    for (std::uint32_t y = 50; y < 70; ++y) {
        for (std::uint32_t x = 168; x < 177; ++x) ASSERT_EQ(b.at(x, y), text.style.fill) << x << "," << y;
    }
}

TEST(RenderTextLayer, RightAlignedLinesEndAtTheRightEdge) {
    model::Layer layer = base_layer(1, 20.0f, 10.0f, 300.0f, 200.0f);
    model::Text t;
    t.text = "Short\nA much longer second line";
    t.color = {0, 0, 0, 255};
    t.size = 30.0f;
    t.style.modern_layout = true;
    t.style.align = model::TextAlign::Right;
    layer.kind = t;
    const RgbaBitmap b = lettered(layer, 400, 250, 1.0f);
    for (const auto& [row0, row1] : {std::pair{10u, 40u}, std::pair{46u, 76u}}) {
        std::uint32_t rightmost = 0;
        for (std::uint32_t y = row0; y < row1; ++y) {
            for (std::uint32_t x = 0; x < 400; ++x) {
                if (b.at(x, y) != white) rightmost = std::max(rightmost, x);
            }
        }
        EXPECT_LT(rightmost, 320u);  // the pen ends at x + width = 320
        EXPECT_GE(rightmost, 312u);  // less the last glyph's side bearing
    }
}

TEST(RenderTextLayer, BubblesOfOneClusterJoin) {
    // Two overlapping Narration bubbles of one cluster with a translucent fill.
    model::Layer a = narration("", 20.0f, 20.0f, 100.0f, 60.0f);
    model::Layer b = narration("", 90.0f, 40.0f, 100.0f, 60.0f);
    b.id = 2;
    for (model::Layer* layer : {&a, &b}) {
        text_of(*layer).style.cluster_id = 77;
        text_of(*layer).style.fill = {200, 60, 60, 128};
    }
    const auto c = chapter(240, 140, {a, b});
    const auto band = compositor::render_region_uncached(c, {}, 0, 140, 240);
    ASSERT_TRUE(band);
    const Rgba fill_once = blended(white, {200, 60, 60, 128}, 1.0f);
    EXPECT_EQ(band->at(100, 60), fill_once);  // overlap: filled by the lower bubble only
    EXPECT_EQ(band->at(50, 50), fill_once);
    EXPECT_EQ(band->at(150, 80), fill_once);
    // No outline inside the overlap: b's left edge at x = 90 and a's bottom edge at y = 80.
    EXPECT_EQ(band->at(90, 60), fill_once);
    EXPECT_EQ(band->at(100, 80), fill_once);
    EXPECT_EQ(band->at(90, 90), text_of(a).style.outline);  // outside the overlap the outlines stay
    EXPECT_EQ(band->at(50, 80), text_of(a).style.outline);
}

TEST(RenderPlainText, LegacyBubbleIsAWhiteBoxWithADarkRim) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        model::Layer layer = base_layer(1, 10.0f, 10.0f, 200.0f, 100.0f);
        model::Text t;
        t.text = "";
        t.color = {200, 0, 0, 255};
        t.size = 20.0f;
        t.bubble = true;
        layer.kind = t;
        const auto w = static_cast<std::uint32_t>(240.0f * scale);
        const RgbaBitmap b = lettered(layer, w, w, scale, 0, grey);
        const auto s = static_cast<std::uint32_t>(scale);
        const Rgba rim{35, 35, 40, 255};
        // The top edge of R is at 10 x scale; the rim is 2 x scale rows deep.
        const std::uint32_t edge = 10 * s;
        const std::uint32_t middle = 110 * s;
        EXPECT_EQ(b.at(middle, edge - 1), grey);
        for (std::uint32_t d = 0; d < 2 * s; ++d) EXPECT_EQ(b.at(middle, edge + d), rim) << d;
        EXPECT_EQ(b.at(middle, edge + 2 * s), white);
        EXPECT_EQ(b.at(middle, 60 * s), white);
        // Corners are rounded with radius 20 x scale: the rect's corner pixel stays uncovered.
        EXPECT_EQ(b.at(edge, edge), grey);
        EXPECT_EQ(b.at(edge + 20 * s, edge + 20 * s), white);
    }
}

bool reddish(Rgba p) { return p.r > p.g + 40; }

bool has_red_ink(const RgbaBitmap& b, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) {
            if (reddish(b.at(x, y))) return true;
        }
    }
    return false;
}

TEST(RenderPlainText, LegacyTextIsInsetAndClipped) {
    model::Layer layer = base_layer(1, 10.0f, 10.0f, 200.0f, 60.0f);
    model::Text t;
    t.text = "Averyveryverylongwordthatcannotfitononeline and more words that run below the box";
    t.color = {200, 0, 0, 255};
    t.size = 20.0f;
    t.bubble = true;
    layer.kind = t;
    const RgbaBitmap b = lettered(layer, 260, 200, 1.0f, 0, grey);
    // Text rectangle [22, 198) x [22, 58): no red ink outside it.
    for (std::uint32_t y = 0; y < 200; ++y) {
        for (std::uint32_t x = 0; x < 260; ++x) {
            if (!(x >= 22 && x < 198 && y >= 22 && y < 58)) {
                ASSERT_FALSE(reddish(b.at(x, y))) << x << "," << y;
            }
        }
    }
    // The long word is broken between characters: ink on both of the first two lines.
    EXPECT_TRUE(has_red_ink(b, 22, 22, 198, 40));
    EXPECT_TRUE(has_red_ink(b, 22, 46, 198, 58));
    // Without the bubble flag: no box and no inset.
    text_of(layer).bubble = false;
    const RgbaBitmap plain = lettered(layer, 260, 200, 1.0f, 0, grey);
    EXPECT_FALSE(has_colour(plain, {35, 35, 40, 255}, 0, 0, 260, 200));
    EXPECT_FALSE(has_colour(plain, white, 0, 0, 260, 200));
    EXPECT_TRUE(has_red_ink(plain, 10, 10, 22, 30));
}

}  // namespace
