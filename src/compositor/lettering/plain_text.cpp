/*
 * Letters a legacy-style text layer directly onto the band bitmap. render_plain_text parses Karla,
 * draws the rounded bubble box first when the text is a bubble, and then hands the text to
 * PlainPen. PlainPen splits the text into paragraphs and then into space-terminated pieces. It
 * breaks a line before any piece whose plain advance sum would cross the right edge, and between
 * characters inside a piece that is wider than the line. Each glyph is rasterized in output pixels
 * and blended through blend_legacy_glyph_coverage, clipped to the padded layer rectangle. Drawing
 * stops once a new line's top reaches the bottom edge.
 */
#include "compositor/lettering/plain_text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <variant>

#include "compositor/blend_pixel.hpp"
#include "compositor/layer_pixel_rect.hpp"
#include "compositor/lettering/font_set.hpp"
#include "compositor/lettering/line_wrapping.hpp"
#include "compositor/lettering/text_segmentation.hpp"

namespace compositor::lettering {
namespace {

constexpr float plain_line_height = 1.2f;  // times the text size
// Applied only when the text is a bubble; otherwise the text runs to the layer's own edges.
constexpr float plain_padding = 12.0f;     // chapter pixels inside the box
constexpr float plain_corner_radius = 20.0f;
// In chapter pixels; draw_box multiplies it by scale before comparing it with pixel depth.
constexpr float plain_rim_width = 2.0f;
constexpr model::Rgba plain_box_colour{255, 255, 255, 255};
constexpr model::Rgba plain_rim_colour{35, 35, 40, 255};

// Antialiased rounded rectangle. dx and dy measure how far the pixel centre lies beyond the
// rectangle inset by the radius, and both are zero along the straight parts. With distance =
// hypot(dx, dy), coverage = radius - distance + 0.5 gives a one-pixel soft edge: for radius 20, a
// distance of 20 gives coverage 0.5 and a distance of 19.5 gives 1.
void draw_box(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer) {
    const PixelRect rect = layer_pixel_rect(bitmap, top, scale, layer);
    const float left = layer.x * scale;
    const float right = (layer.x + layer.width) * scale;
    const float upper = layer.y * scale;
    const float lower = (layer.y + layer.height) * scale;
    // Capped at half the width and half the height so opposite corners never overlap. The max
    // keeps the radius from going negative.
    const float radius = std::max(
        0.0f, std::min({plain_corner_radius * scale, layer.width * scale / 2.0f, layer.height * scale / 2.0f}));
    const float t = static_cast<float>(top);
    for (std::uint32_t row = rect.y0; row < rect.y1; ++row) {
        // The rect rows are band-relative while the layer edges are in output pixels, so the band
        // top is added back. Columns need no such offset.
        const float qy = t + static_cast<float>(row) + 0.5f;
        const float dy = std::max({upper + radius - qy, 0.0f, qy - (lower - radius)});
        for (std::uint32_t col = rect.x0; col < rect.x1; ++col) {
            const float qx = static_cast<float>(col) + 0.5f;
            const float dx = std::max({left + radius - qx, 0.0f, qx - (right - radius)});
            const float distance = std::hypot(dx, dy);
            const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            if (!(coverage > 0.0f)) continue;
            // Distance inward to the nearest edge, with the corner arc counted through radius -
            // distance. At scale 1, a pixel 1.5 deep gets the rim colour and a pixel 3 deep gets
            // the box colour.
            const float depth = std::min({radius - distance, qx - left, right - qx, qy - upper, lower - qy});
            const model::Rgba colour = depth >= plain_rim_width * scale ? plain_box_colour : plain_rim_colour;
            blend_pixel(bitmap.pixel(col, row), colour, coverage * layer.opacity);
        }
    }
}

// The pen walk of the plain lettering over one text, wrapping inside [left, right).
class PlainPen {
public:
    // Converts the layer rectangle to output pixels. units_ turns font units into pixels at the
    // scaled size. The first baseline sits one ascent below the padded top.
    PlainPen(RgbaBitmap& bitmap, std::uint32_t top, const model::Layer& layer, const model::Text& text,
             const FontFace& face, float scale)
        : bitmap_(bitmap), top_(top), layer_(layer), text_(text), face_(face) {
        const float padding = text.bubble ? plain_padding : 0.0f;
        glyph_size_ = text.size * scale;
        units_ = face.scale_for(glyph_size_);
        line_height_ = plain_line_height * glyph_size_;
        left_ = (layer.x + padding) * scale;
        right_ = (layer.x + layer.width - padding) * scale;
        top_t_ = (layer.y + padding) * scale;
        bottom_ = (layer.y + layer.height - padding) * scale;
        baseline_ = top_t_ + face.ascent() * units_;
        // The band in output coordinates: all columns, and rows from top to top + height.
        // Rasterization is limited to it.
        const auto t = std::int64_t{top};
        window_ = {0, t, std::int64_t{bitmap.width}, t + bitmap.height};
    }

    void draw() {
        // Each paragraph starts at the left edge with no kerning carried over from the previous
        // paragraph.
        for (const std::string_view paragraph : split_paragraphs(text_.text)) {
            pen_ = left_;
            previous_.reset();
            for_each_piece(paragraph, [this](std::string_view piece) { draw_piece(piece); });
            // Every paragraph, including an empty one, moves the baseline down one line.
            baseline_ += line_height_;
            if (below_text()) return;
        }
    }

private:
    // Pieces of a paragraph cut after every white-space character, each with its trailing white space.
    template <typename OnPiece>
    static void for_each_piece(std::string_view paragraph, OnPiece&& on_piece) {
        std::size_t start = 0;
        for_each_char(paragraph, [&](char32_t c, std::string_view bytes) {
            if (!is_layout_white_space(c)) return;
            const auto end = static_cast<std::size_t>(bytes.data() - paragraph.data()) + bytes.size();
            on_piece(paragraph.substr(start, end - start));
            start = end;
        });
        if (start < paragraph.size()) on_piece(paragraph.substr(start));
    }

    // True when this line's top (baseline minus ascent) is at or past bottom_. The negated form
    // also counts NaN as below.
    bool below_text() const { return !(baseline_ - face_.ascent() * units_ < bottom_); }

    void break_line() {
        baseline_ += line_height_;
        pen_ = left_;
        previous_.reset();
    }

    void draw_piece(std::string_view piece) {
        // A break happens only when the pen is past the line start. run_width counts the trailing
        // space and any control characters without kerning, so a piece can break a little earlier
        // than its drawn width needs.
        if (pen_ > left_ && pen_ + run_width(piece, face_, glyph_size_) > right_) break_line();
        for_each_char(piece, [this](char32_t c, std::string_view) {
            // Skipped entirely: no advance, and previous_ keeps the last drawn glyph for kerning.
            if (is_control(c)) return;
            const GlyphId glyph = face_.glyph_id(c);
            const float advance = face_.advance(glyph) * units_;
            // Breaks between characters of a piece wider than the line. Kerning is applied only
            // when no break happens, and the break clears previous_.
            if (pen_ > left_ && pen_ + advance > right_) {
                break_line();
            } else if (previous_) {
                pen_ += face_.kerning(*previous_, glyph) * units_;
            }
            // Lines past the bottom are still walked, advancing the pen, but not drawn.
            if (!below_text()) draw_glyph(glyph);
            pen_ += advance;
            previous_ = glyph;
        });
    }

    void draw_glyph(GlyphId glyph) {
        const auto outline = face_.outline(glyph);
        // Glyphs without an outline, such as spaces, only advance the pen.
        if (outline.empty()) return;
        const GlyphRaster raster =
            rasterize_glyph(outline, face_.outline_box(glyph), units_, {pen_, baseline_}, window_);
        blend_legacy_glyph_coverage(bitmap_, raster, left_, right_, top_t_, bottom_, top_, text_.color, layer_.opacity);
    }

    RgbaBitmap& bitmap_;
    std::uint32_t top_;
    const model::Layer& layer_;
    const model::Text& text_;
    const FontFace& face_;
    float glyph_size_ = 0.0f;
    float units_ = 0.0f;
    float line_height_ = 0.0f;
    float left_ = 0.0f;
    float right_ = 0.0f;
    float top_t_ = 0.0f;
    float bottom_ = 0.0f;
    float baseline_ = 0.0f;
    float pen_ = 0.0f;
    std::optional<GlyphId> previous_;
    PixelWindow window_;
};

}  // namespace

// Raster rows are output rows, so the band top is subtracted for the bitmap row. The clip compares
// each pixel's top-left corner, in output pixels, with the half-open rectangle.
void blend_legacy_glyph_coverage(RgbaBitmap& bitmap, const GlyphRaster& raster, float cx0, float cx1, float cy0,
                                 float cy1, std::uint32_t top, model::Rgba colour, float opacity) {
    for_each_covered(raster, [&](std::int64_t x, std::int64_t y, float coverage) {
        const std::int64_t row = y - std::int64_t{top};
        if (x < 0 || row < 0 || x >= std::int64_t{bitmap.width} || row >= std::int64_t{bitmap.height}) return;
        const auto column = static_cast<float>(x);
        const auto output_row = static_cast<float>(y);
        if (!(cx0 <= column && column < cx1 && cy0 <= output_row && output_row < cy1)) return;
        blend_pixel(bitmap.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(row)), colour,
                    coverage * opacity);
    });
}

// Layers that are not text succeed without drawing.
base::Result<void> render_plain_text(RgbaBitmap& bitmap, std::uint32_t top, float scale, const model::Layer& layer) {
    const model::Text* text = std::get_if<model::Text>(&layer.kind);
    if (text == nullptr) return {};
    // Parsed for this call alone: nothing of it is shared between threads.
    const auto face = parse_font_face(stored_font_bytes(model::LetteringFont::Karla));
    if (!face) return base::fail("Cannot load bundled font");
    // The box goes down before the text so the glyphs lie on top of it.
    if (text->bubble) draw_box(bitmap, top, scale, layer);
    PlainPen(bitmap, top, layer, *text, **face, scale).draw();
    return {};
}

}  // namespace compositor::lettering
