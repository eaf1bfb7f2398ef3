/*
 * Works out how large the preview bubble is drawn: a capped scale for Fit mode and a page layout
 * for Phone mode.
 */
#include "app/bubble_presets_ui/preview_geometry.hpp"

#include <algorithm>

namespace app::bubble_presets_ui {

namespace {

constexpr float fit_margin = 24.0f;
constexpr float page_margin = 16.0f;
constexpr float min_page_width = 40.0f;
constexpr float max_page_width = 360.0f;
constexpr float bubble_top = 24.0f;

}  // namespace

float fit_preview_scale(ImVec2 inner_size, const geometry::Rect& bounds) {
    // The 1.0 cap means a small bubble is never enlarged; an inner area of 424 x 224 with bounds
    // of 800 x 100 gives min(400/800, 200/100, 1) = 0.5.
    return std::min({(inner_size.x - fit_margin) / bounds.width, (inner_size.y - fit_margin) / bounds.height, 1.0f});
}

PhoneLayout phone_layout(ImVec2 inner_size, std::uint32_t chapter_width, float layer_x, float layer_width,
                         const geometry::Rect& bounds) {
    // A chapter width of zero counts as 1, so the scale never divides by zero.
    const float width = static_cast<float>(std::max<std::uint32_t>(chapter_width, 1));
    PhoneLayout layout;
    layout.page_width = std::clamp(inner_size.x - page_margin, min_page_width, max_page_width);
    layout.scale = layout.page_width / width;
    // The bubble's x in chapter pixels with the layer centred: a chapter of 1600, a layer 440
    // wide, bounds.x 10 and layer_x 0 give 580 + 10 = 590.
    const float left = (width - layer_width) / 2.0f + bounds.x - layer_x;
    const float k = layout.scale;
    layout.bubble = ImRect(k * left, bubble_top, k * (left + bounds.width), bubble_top + k * bounds.height);
    layout.content_height = std::max(inner_size.y, k * bounds.height + 2.0f * bubble_top);
    layout.outside_chapter = left < 0.0f || left + bounds.width > width;
    return layout;
}

}  // namespace app::bubble_presets_ui
