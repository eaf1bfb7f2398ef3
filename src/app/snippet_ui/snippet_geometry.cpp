/*
 * Holds the picker's arithmetic, with no state of its own. From screen sizes it gives the picker's
 * width and height budget. It fits the source image into its area, builds the background crop,
 * turns a brush stroke into source pixels, decides whether placing is allowed and lays out the
 * source grid. Callers pass sizes in points or pixels and positions as normalised 0..1
 * coordinates.
 */
#include "app/snippet_ui/snippet_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace app::snippet_ui {

namespace {

constexpr float image_margin = 6.0f;
constexpr float min_crop_width = 0.01f;
constexpr float column_width = 180.0f;
constexpr float column_gap = 10.0f;

}  // namespace

float picker_width(float screen_width) { return std::clamp(screen_width - 90.0f, 360.0f, 900.0f); }

float image_budget(float screen_height) { return std::min(540.0f, std::max(screen_height - 190.0f, 240.0f)); }

ImageFit fit_image(const ScreenRect& area, float image_width, float image_height) {
    // The smaller ratio lets the whole image fit inside the margin. Example: area 500x300, image
    // 1000x400 gives min(488/1000, 288/400) = 0.488, so the image is 488x195.2, offset (300 -
    // 195.2) / 2 = 52.4 down.
    const float scale = std::min((area.width() - 2.0f * image_margin) / image_width,
                                 (area.height() - 2.0f * image_margin) / image_height);
    const float width = image_width * scale;
    const float height = image_height * scale;
    const float x = area.min_x + (area.width() - width) * 0.5f;
    const float y = area.min_y + (area.height() - height) * 0.5f;
    return {scale, {x, y, x + width, y + height}};
}

model::SourceRect initial_crop(float image_width, float image_height, float band_width, float band_height) {
    // b compares the band's shape with the image's in normalised units. Full width needs a
    // normalised height of 1/b. Example: square image and a 1000x500 band: b = 2, so the crop is
    // full width, 0.5 high, starting at 0.25. When b < 1 the crop is full height and b wide.
    const float b = (image_height / image_width) * (band_width / band_height);
    if (b >= 1.0f) return {0.0f, (1.0f - 1.0f / b) / 2.0f, 1.0f, 1.0f / b};
    return {(1.0f - b) / 2.0f, 0.0f, b, 1.0f};
}

model::SourceRect dragged_crop(model::Point anchor, model::Point pointer, float image_width, float image_height,
                               float band_width, float band_height) {
    const float r = (band_width / band_height) * (image_height / image_width);
    // The crop's width is the larger of the horizontal drag and the vertical drag converted
    // through r, at least 0.01. The height follows from the fixed ratio.
    float w = std::max(std::max(std::abs(pointer.x - anchor.x), r * std::abs(pointer.y - anchor.y)), min_crop_width);
    float h = w / r;
    // Both sides shrink by the same factor so the ratio holds. Example: r = 0.5, w = 0.8 gives h =
    // 1.6; the factor 1/1.6 makes it 0.5 x 1.
    if (w > 1.0f || h > 1.0f) {
        const float shrink = std::min(1.0f / w, 1.0f / h);
        w *= shrink;
        h *= shrink;
    }
    // Dragging left or up puts the crop before the anchor; the clamp keeps the crop inside the
    // image.
    const float x = std::clamp(pointer.x < anchor.x ? anchor.x - w : anchor.x, 0.0f, 1.0f - w);
    const float y = std::clamp(pointer.y < anchor.y ? anchor.y - h : anchor.y, 0.0f, 1.0f - h);
    return {x, y, w, h};
}

StrokesRequest smart_stroke(const std::vector<model::Point>& points, std::uint32_t image_width,
                            std::uint32_t image_height, float brush_points, float scale) {
    StrokesRequest request;
    request.points.reserve(points.size());
    for (const model::Point& point : points) {
        request.points.push_back(
            {point.x * static_cast<float>(image_width), point.y * static_cast<float>(image_height)});
    }
    // The on-screen diameter over points-per-pixel gives source pixels; the floor avoids dividing
    // by zero. Example: 40 points at scale 0.5 gives an 80-pixel brush.
    request.brush = brush_points / std::max(scale, 0.0001f);
    return request;
}

bool can_place(const SnippetEditor& editor) {
    if (editor.job) return false;
    if (editor.kind == SnippetKind::Background) return true;
    // Placing needs at least one non-zero word in the mask's bits.
    return editor.mask && std::ranges::any_of(editor.mask->bits, [](auto bits) { return bits != 0; });
}

SourceGrid source_grid(float available_width) {
    // There is always at least one column, and the gaps come out of the width. Example: 800 points
    // gives 4 columns, each (800 - 30) / 4 = 192.5 wide.
    const int columns = std::max(static_cast<int>(std::floor(available_width / column_width)), 1);
    return {columns, (available_width - static_cast<float>(columns - 1) * column_gap) / static_cast<float>(columns)};
}

}  // namespace app::snippet_ui
