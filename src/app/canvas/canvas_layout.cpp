/*
 * Turns one frame's zoom, chapter size, script column and viewport into the scroll content size
 * and the page's place in it. Given margins replace the centred ones, and the content is never
 * narrower than the view.
 */
#include "app/canvas/canvas_layout.hpp"

#include <algorithm>

namespace app::canvas {

namespace {

constexpr float side_allowance = 72.0f;
constexpr float min_left_margin = 42.0f;
constexpr float top_margin = 158.0f;
constexpr float right_room = 30.0f;
constexpr float bottom_room = 38.0f;
constexpr float script_bottom_room = 44.0f;

}  // namespace

CanvasLayout canvas_layout(const CanvasFrame& frame) {
    const ImVec2 page{frame.chapter_width * frame.zoom, frame.chapter_height * frame.zoom};
    const float view_width = frame.viewport.width();
    // With a 1000-point view, a 600-point page and no script column, the left margin is (1000 −
    // 672) × 0.5 + 42 = 206, and the content width stays max(1000, 836) = 1000.
    const ImVec2 margins = frame.margins.value_or(ImVec2{
        std::max((view_width - (page.x + side_allowance + frame.script_width)) * 0.5f, 0.0f) + min_left_margin,
        top_margin});
    const float content_height =
        frame.script_width > 0.0f ? std::max(page.y, frame.script_extent + script_bottom_room) : page.y;
    return {.content_size = {std::max(view_width, frame.script_width + page.x + margins.x + right_room),
                             margins.y + content_height + bottom_room},
            .page_offset = margins,
            .page_size = page};
}

}  // namespace app::canvas
