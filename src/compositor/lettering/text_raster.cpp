/*
 * Composes one text layer in its own image covering the bubble bounds, then blends that image into
 * the band at layer opacity, so opacity applies once to the whole composite. The bubble fill is
 * the union of the layer's own polygons minus any neighbours painted before it. The outline is
 * stroked only along the parts of the own edges that boundary_pieces returns. The wrapped lines
 * come from text_layer_lines, are aligned, centred vertically in bubbles, and clipped to the inset
 * text area. Legacy styles go to render_plain_text instead.
 */
#include "compositor/lettering/text_raster.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "base/saturating_cast.hpp"
#include "compositor/blend_pixel.hpp"
#include "compositor/lettering/bubble_coverage.hpp"
#include "compositor/lettering/bubble_outline.hpp"
#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/line_wrapping.hpp"
#include "compositor/lettering/plain_text.hpp"

namespace compositor::lettering {
namespace {

constexpr float min_edge_length2 = 1e-10f;  // shorter edges have no outline of their own

// The part of the band a text layer draws into: pixels x0..x1, y0..y1 of the
// bitmap, composed in a layer image of its own first.
struct LayerArea {
    std::uint32_t x0 = 0;
    std::uint32_t y0 = 0;
    std::uint32_t x1 = 0;
    std::uint32_t y1 = 0;
};

// The saturating cast and clamp keep out-of-range edges inside [0, limit].
std::uint32_t clamped_edge(float edge, std::uint32_t limit) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(base::saturating_cast<std::int64_t>(edge), 0, limit));
}

// Bubble bounds are scaled to output pixels and made band-relative by subtracting top. Floor and
// ceil include partly covered pixels: x 10.3 to 30.2 at scale 2 gives columns 20 to 61.
LayerArea layer_area(const RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer) {
    const geometry::Rect b = bubble_bounds(layer);
    const auto t = static_cast<float>(top);
    return {clamped_edge(std::floor(b.x * scale), bitmap.width),
            clamped_edge(std::floor(b.y * scale - t), bitmap.height),
            clamped_edge(std::ceil((b.x + b.width) * scale), bitmap.width),
            clamped_edge(std::ceil((b.y + b.height) * scale - t), bitmap.height)};
}

// A polygon in layer pixels moved to chapter-scaled coordinates with its origin at (x, y).
BubblePolygon to_scaled(const BubblePolygon& polygon, float x, float y, float scale) {
    BubblePolygon moved;
    moved.reserve(polygon.size());
    // Adds the layer origin in chapter pixels, then scales the sum.
    for (const model::Point p : polygon) moved.push_back({(x + p.x) * scale, (y + p.y) * scale});
    return moved;
}

// The coverage buffer matches the image size. Each byte over 255 is the blend factor.
void blend_coverage(RgbaBitmap& image, const CoverageBuffer& coverage, model::Rgba colour) {
    for (std::uint32_t r = 0; r < image.height; ++r) {
        for (std::uint32_t c = 0; c < image.width; ++c) {
            const std::uint8_t k = coverage.bytes[std::size_t{r} * coverage.width + c];
            if (k > 0) blend_pixel(image.pixel(c, r), colour, static_cast<float>(k) / 255.0f);
        }
    }
}

// Fill coverage of one polygon list (the union: each polygon on its own, the
// larger value kept).
CoverageBuffer fill_union(const std::vector<BubblePolygon>& polygons, std::uint32_t width, std::uint32_t height,
                          model::Point origin) {
    // A single polygon is filled directly. With several, each is filled into scratch and the
    // larger value is kept, so overlapping own polygons do not add up.
    CoverageBuffer fill = CoverageBuffer::zeroed(width, height, origin);
    if (polygons.size() == 1) {
        fill_bubble(fill, polygons.front());
        return fill;
    }
    // Copied to take the fill's size and origin.
    CoverageBuffer scratch = fill;
    for (const BubblePolygon& polygon : polygons) {
        std::ranges::fill(scratch.bytes, std::uint8_t{0});
        fill_bubble(scratch, polygon);
        for (std::size_t i = 0; i < fill.bytes.size(); ++i) fill.bytes[i] = std::max(fill.bytes[i], scratch.bytes[i]);
    }
    return fill;
}

void draw_bubble(RgbaBitmap& image, model::Point origin, float scale, const model::Layer& layer,
                 const model::Text& text) {
    const model::TextStyle& style = text.style;
    std::vector<BubblePolygon> polygons;
    for (const BubblePolygon& polygon : bubble_outline(layer, style)) {
        polygons.push_back(to_scaled(polygon, layer.x, layer.y, scale));
    }
    // Polygons below own_count belong to this bubble. The neighbours appended after them only take
    // part in the boundary tests.
    const std::size_t own_count = polygons.size();
    CoverageBuffer fill = fill_union(polygons, image.width, image.height, origin);

    CoverageBuffer below = CoverageBuffer::zeroed(image.width, image.height, origin);
    // Every neighbour joins the boundary polygons, but only those painted before cut the fill. The
    // subtraction saturates at zero: a fill of 200 minus 255 gives 0.
    for (const model::ClusterNeighbour& neighbour : style.neighbours) {
        polygons.push_back(to_scaled(body_outline(neighbour.width, neighbour.height, neighbour.shape),
                                     layer.x + neighbour.dx, layer.y + neighbour.dy, scale));
        if (!neighbour.before) continue;
        // Already painted below this bubble: do not paint the overlap twice.
        std::ranges::fill(below.bytes, std::uint8_t{0});
        fill_bubble(below, polygons.back());
        for (std::size_t i = 0; i < fill.bytes.size(); ++i) {
            fill.bytes[i] = static_cast<std::uint8_t>(fill.bytes[i] - std::min(fill.bytes[i], below.bytes[i]));
        }
    }
    blend_coverage(image, fill, style.fill);

    // A NaN or non-positive width draws no outline.
    if (!(style.outline_width > 0.0f)) return;
    CoverageBuffer outline = CoverageBuffer::zeroed(image.width, image.height, origin);
    // Half the stroke width, in output pixels.
    const float hw = style.outline_width * scale / 2.0f;
    const bool dashed = style.shape == model::BubbleShape::Whisper;
    for (std::size_t own = 0; own < own_count; ++own) {
        const BubblePolygon& polygon = polygons[own];
        float perimeter = 0.0f;
        for (std::size_t j = 0; j < polygon.size(); ++j) {
            const model::Point p = polygon[j];
            const model::Point q = polygon[(j + 1) % polygon.size()];
            const model::Point d{q.x - p.x, q.y - p.y};
            const float length2 = d.x * d.x + d.y * d.y;
            const float length = std::sqrt(length2);
            std::vector<EdgePiece> pieces;
            // A lone polygon has no neighbours, so each whole edge is boundary.
            if (polygons.size() == 1) {
                pieces.push_back({0.0f, 1.0f});
            } else if (length2 >= min_edge_length2) {
                pieces = boundary_pieces(p, q, polygons, own);
            }
            for (const EdgePiece& piece : pieces) {
                // The perimeter walked so far continues the dash pattern across edges. Zero-length
                // edges are stroked solid.
                if (dashed && length > 0.0f) {
                    stroke_dashed_piece(outline, p, q, piece, length, perimeter, scale, hw);
                } else {
                    // piece.first and piece.second are fractions along the edge from p to q.
                    stroke_bubble(outline, {p.x + d.x * piece.first, p.y + d.y * piece.first},
                                  {p.x + d.x * piece.second, p.y + d.y * piece.second}, hw);
                }
            }
            perimeter += length;
        }
    }
    blend_coverage(image, outline, style.outline);
}

// Uses the same lines as measuring, at the layer width minus insets. For a bubble, the block of
// lines is centred in the inset height. Example: height 100, inset.y 10, and 3 lines of size 20 at
// spacing 1.2 give a step of 24 and a block of 68, so centring is (80 - 68) / 2 = 6.
void draw_text(RgbaBitmap& image, const LayerArea& area, std::uint32_t top, float scale, const model::Layer& layer,
               const model::Text& text) {
    const model::TextStyle& style = text.style;
    const Insets inset = bubble_insets(layer, style, text.bubble);
    const float text_width = layer.width - 2.0f * inset.x;
    const std::vector<WrappedLine> lines = text_layer_lines(text, text_width);
    const auto n = static_cast<float>(lines.size());
    const float line_step = text.size * style.line_spacing;
    const float centring =
        text.bubble ? std::max(0.0f, layer.height - 2.0f * inset.y - ((n - 1.0f) * line_step + text.size)) / 2.0f
                    : 0.0f;
    const float text_top = layer.y + inset.y + centring;

    const FontFace& face = *font_for(style.font);
    const float glyph_size = text.size * scale;
    const float units = face.scale_for(glyph_size);
    // The image origin is in output pixels with the band top added back, matching the raster
    // coordinates.
    const std::int64_t image_x = area.x0;
    const std::int64_t image_y = std::int64_t{top} + area.y0;
    const auto image_left = static_cast<float>(image_x);
    const auto image_right = image_left + static_cast<float>(image.width);
    const auto image_top = static_cast<float>(image_y);
    const auto image_bottom = image_top + static_cast<float>(image.height);
    const lettering::PixelWindow window{image_x, image_y, image_x + image.width, image_y + image.height};
    // The glyph clip, in chapter pixels, is the inset layer rectangle. It does not include the
    // vertical centring.
    const TextArea text_area{layer.x + inset.x, layer.y + inset.y, layer.x + layer.width - inset.x,
                             layer.y + layer.height - inset.y};

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Baseline in output pixels: the line's top, scaled, plus one ascent.
        const float baseline = (text_top + static_cast<float>(i) * line_step) * scale + face.ascent() * units;
        // Skips lines that are wholly above the image, with a glyph-size allowance. The loop stops
        // at the first line far below it, which ends the remaining lines when line_step is
        // positive.
        if (baseline + glyph_size < image_top) continue;
        if (baseline - 2.0f * glyph_size > image_bottom) break;
        // A line wider than the text width gets no offset. Any alignment other than Left and
        // Center takes all the free space.
        const float free = std::max(0.0f, text_width - lines[i].width);
        const float offset = style.align == model::TextAlign::Left     ? 0.0f
                             : style.align == model::TextAlign::Center ? free / 2.0f
                                                                       : free;
        const float pen_start = (layer.x + inset.x + offset) * scale;
        for (const PlacedGlyph& placed : place_line_glyphs(lines[i].text, face, units, pen_start)) {
            // Skips glyphs well outside the image horizontally, with a glyph-size margin on each
            // side.
            if (placed.pen + glyph_size < image_left || placed.pen - glyph_size > image_right) continue;
            const auto outline = face.outline(placed.glyph);
            if (outline.empty()) continue;
            const GlyphRaster raster =
                rasterize_glyph(outline, face.outline_box(placed.glyph), units, {placed.pen, baseline}, window);
            blend_glyph_coverage(image, image_x, image_y, raster, text_area, scale, text.color);
        }
    }
}

}  // namespace

// Translates raster pixels into image indices, then tests the pixel's top-left corner in chapter
// pixels (x / scale, y / scale) against the text area. Coverage is not clamped here.
void blend_glyph_coverage(RgbaBitmap& image, std::int64_t image_x, std::int64_t image_y, const GlyphRaster& raster,
                          const TextArea& area, float scale, model::Rgba colour) {
    for_each_covered(raster, [&](std::int64_t x, std::int64_t y, float coverage) {
        const std::int64_t col = x - image_x;
        const std::int64_t row = y - image_y;
        if (col < 0 || row < 0 || col >= std::int64_t{image.width} || row >= std::int64_t{image.height}) return;
        const float px = static_cast<float>(x) / scale;
        const float py = static_cast<float>(y) / scale;
        if (!(area.left <= px && px < area.right && area.top <= py && py < area.bottom)) return;
        blend_pixel(image.pixel(static_cast<std::uint32_t>(col), static_cast<std::uint32_t>(row)), colour, coverage);
    });
}

base::Result<void> render_text_layer(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer) {
    const model::Text* text = std::get_if<model::Text>(&layer.kind);
    // A non-finite or non-positive size draws nothing and succeeds.
    if (text == nullptr || !std::isfinite(text->size) || !(text->size > 0.0f)) return {};
    if (!(layer.width > 0.0f) || !(layer.height > 0.0f)) return {};
    // The legacy path draws its own box and text onto the band and applies opacity itself.
    if (is_legacy_style(text->style)) return render_plain_text(bitmap, top, scale, layer);

    const LayerArea area = layer_area(bitmap, top, scale, layer);
    // Nothing to draw when the bubble bounds miss the band.
    if (area.x0 >= area.x1 || area.y0 >= area.y1) return {};
    RgbaBitmap image = RgbaBitmap::zeroed(area.x1 - area.x0, area.y1 - area.y0);
    // The widening to 64 bits keeps top + y0 from wrapping.
    const model::Point origin{static_cast<float>(area.x0), static_cast<float>(std::uint64_t{top} + area.y0)};
    if (text->bubble) draw_bubble(image, origin, scale, layer, *text);
    draw_text(image, area, top, scale, layer, *text);

    // Fully transparent composite pixels are skipped. The others are blended once at layer
    // opacity.
    for (std::uint32_t r = 0; r < image.height; ++r) {
        for (std::uint32_t c = 0; c < image.width; ++c) {
            const model::Rgba colour = image.at(c, r);
            if (colour.a != 0) blend_pixel(bitmap.pixel(area.x0 + c, area.y0 + r), colour, layer.opacity);
        }
    }
    return {};
}

}  // namespace compositor::lettering
