#pragma once

#include <imgui.h>

#include <optional>

#include "app/ui/screen_rect.hpp"

namespace app::canvas {

// What the canvas view hands the canvas each frame.
struct CanvasFrame {
    float zoom = 1.0f;  // points per chapter pixel
    float chapter_width = 0.0f;
    float chapter_height = 0.0f;
    float script_width = 0.0f;     // the script column beside the page, 0 when hidden
    float script_extent = 0.0f;    // the script column's content height below the page top, while shown
    std::optional<ImVec2> margins;  // the page's offset in the content after a zoom about the pointer
    ScreenRect viewport;           // the visible part of the scroll content, in content coordinates
};

// The scroll content of the canvas and where the page sits in it.
struct CanvasLayout {
    ImVec2 content_size;
    ImVec2 page_offset;  // from the content's top-left corner
    ImVec2 page_size;
};

// The script column's width beside the page while it is shown.
inline constexpr float script_column_width = 300.0f;

// Centred in the view (at least 42 points from its left) 158 points down,
// unless fixed margins are given; the content leaves room for the script
// column (and, while it is shown, for its content 44 points beyond its
// extent), 30 points right of everything and 38 below the page.
[[nodiscard]] CanvasLayout canvas_layout(const CanvasFrame& frame);

}  // namespace app::canvas
