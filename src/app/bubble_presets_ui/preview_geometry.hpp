#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

#include "geometry/rect.hpp"

namespace app::bubble_presets_ui {

// The chapter width the phone preview assumes without any chapter.
inline constexpr std::uint32_t phone_width_without_chapter = 1600;

// Fit mode: points per layer pixel that fit the bubble into the inner area
// with 12 points to spare on each side, never above 1.
[[nodiscard]] float fit_preview_scale(ImVec2 inner_size, const geometry::Rect& bounds);

// Phone mode: the bubble on a phone-wide page showing a chapter of
// `chapter_width` pixels.
struct PhoneLayout {
    float page_width = 0.0f;      // points, 40..360
    float scale = 0.0f;           // points per chapter pixel
    ImRect bubble;                // on the page, relative to its top-left corner
    float content_height = 0.0f;  // the page's height
    bool outside_chapter = false; // the bubble crosses the chapter's sides
};

// `layer_x` and `layer_width` place the preview layer, `bounds` is its
// bubble's extent; the layer is imagined centred across the chapter.
[[nodiscard]] PhoneLayout phone_layout(ImVec2 inner_size, std::uint32_t chapter_width, float layer_x,
                                       float layer_width, const geometry::Rect& bounds);

}  // namespace app::bubble_presets_ui
