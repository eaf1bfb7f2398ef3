#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>

#include "app/gfx/texture_service.hpp"

namespace app::bubble_presets_ui {

inline constexpr std::size_t max_sample_chars = 16'384;

// The preview's multi-line "Sample dialogue" field, 3 rows, at most 16,384 characters.
void sample_text_editor(std::string& text);

// The preview page inside its viewport: a white page of `page_size` with the
// preview image (relative to the page) on it, all clipped to the page, the
// viewport's visible area and the preview frame.
void paint_preview_image(ImVec2 page_size, const ImRect& image_rect, const ImRect& frame,
                         const std::optional<gfx::Texture>& texture);

}  // namespace app::bubble_presets_ui
