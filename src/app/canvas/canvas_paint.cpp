/*
 * Paints the chapter page: a shadow offset down and to the right, the white sheet, its width
 * label, the script caption and a ruler along its left edge. It then paints the visible layers,
 * clipped to the page. Layers go through the preview painter in chapter order, so later layers
 * cover earlier ones. Each text layer is first passed through cluster_neighbours together with the
 * full layer list. paint_page draws the sheet that paint_layers then covers, so the two run in
 * that order.
 */
#include "app/canvas/canvas_paint.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <variant>

#include "app/app_state.hpp"
#include "app/canvas/canvas_colours.hpp"
#include "app/canvas/canvas_text.hpp"
#include "app/previews/paint_layer.hpp"
#include "base/saturating_cast.hpp"
#include "bubbles/cluster_neighbours.hpp"

namespace app::canvas {

namespace {

constexpr float ruler_step = 200.0f;
constexpr float ruler_points = 9.0f;
constexpr float ruler_label_gap = 2.0f;
constexpr ImU32 sign_colour = IM_COL32(175, 175, 175, 255);
constexpr ImU32 sign_text_colour = IM_COL32(145, 145, 145, 255);

// Ticks only the chapter rows inside the clip. first is rounded down to a multiple of 200, so a
// clip starting 530 rows below the page top gives 400. last is capped at the chapter height.
void paint_ruler(ImDrawList& painter, const ScreenRect& page, const ScreenRect& clip, const model::Chapter& chapter,
                 float zoom) {
    const auto step = static_cast<std::uint32_t>(ruler_step);
    const std::uint32_t first =
        base::saturating_cast<std::uint32_t>(std::max(0.0f, (clip.min_y - page.min_y) / zoom)) / step * step;
    const std::uint32_t last = std::min(
        chapter.height, base::saturating_cast<std::uint32_t>((clip.max_y - page.min_y) / zoom));
    // Zoomed far out the marks come closer than a line of text: a number is
    // left out where it would touch the one above it, the tick stays.
    const float label_pitch = text_size(ruler_points, "0").y + ruler_label_gap;
    float free_from = -std::numeric_limits<float>::infinity();
    // The counter is 64-bit, so adding the step to a last near the 32-bit maximum cannot wrap back
    // below last and loop forever.
    for (std::uint64_t y = first; y <= last; y += step) {
        const float at = page.min_y + static_cast<float>(y) * zoom;
        // A number is written only once the previous one's pitch has passed. With marks 10 points
        // apart and a 15-point pitch, every second mark gets a number.
        if (at >= free_from) {
            paint_anchored_text(painter, {page.min_x - 9.0f, at}, TextAnchor::RightCentre, ruler_points, colours::muted,
                                fmt::format("{}", y));
            free_from = at + label_pitch;
        }
        painter.AddLine({page.min_x - 5.0f, at}, {page.min_x, at}, colours::muted, 1.0f);
    }
}

// A framed picture made of a sun and a mountain line, centred 150 points below the page top, above
// the "Drop image" caption.
void paint_empty_sign(ImDrawList& painter, const ScreenRect& page) {
    const float cx = (page.min_x + page.max_x) * 0.5f;
    const float t = page.min_y + 150.0f;
    painter.AddRect({cx - 24.0f, t - 18.0f}, {cx + 24.0f, t + 18.0f}, sign_colour, 5.0f, 0, 1.5f);
    painter.AddCircleFilled({cx + 11.0f, t - 8.0f}, 3.0f, sign_colour);
    const ImVec2 mountain[] = {{cx - 19.0f, t + 12.0f}, {cx - 7.0f, t - 3.0f}, {cx + 19.0f, t + 12.0f}};
    painter.AddPolyline(mountain, 3, sign_colour, ImDrawFlags_None, 1.5f);
    paint_anchored_text(painter, {cx, t + 38.0f}, TextAnchor::Centre, 14.0f, sign_text_colour, "Drop image");
}

}  // namespace

void paint_page(ImDrawList& painter, const ScreenRect& page, const ScreenRect& clip, const model::Chapter& chapter,
                float zoom, bool script_shown) {
    painter.AddRectFilled({page.min_x + 5.0f, page.min_y + 7.0f}, {page.max_x + 5.0f, page.max_y + 7.0f},
                          IM_COL32(0, 0, 0, 80));
    painter.AddRectFilled({page.min_x, page.min_y}, {page.max_x, page.max_y}, IM_COL32(255, 255, 255, 255));
    paint_anchored_text(painter, {page.min_x, page.min_y - 17.0f}, TextAnchor::LeftCentre, 10.0f, colours::muted,
                        fmt::format("{} px", chapter.width));
    if (script_shown) {
        paint_anchored_text(painter, {page.max_x + 28.0f, page.min_y - 17.0f}, TextAnchor::LeftCentre, 11.0f,
                            colours::accent, "SCRIPT");
    }
    paint_ruler(painter, page, clip, chapter, zoom);
}

void paint_layers(AppState& state, const platform::GuiContext& gui, ImDrawList& painter, const model::Chapter& chapter,
                  const ScreenRect& page, const ScreenRect& clip, float zoom) {
    if (chapter.layers.empty()) {
        paint_empty_sign(painter, page);
        return;
    }
    // The intersection of page and clip, so a layer reaching past the page edge is cut off at it.
    painter.PushClipRect({std::max(page.min_x, clip.min_x), std::max(page.min_y, clip.min_y)},
                         {std::min(page.max_x, clip.max_x), std::min(page.max_y, clip.max_y)}, false);
    for (const model::Layer& layer : chapter.layers) {
        if (!layer.visible) continue;
        const ImVec2 origin{page.min_x, page.min_y};
        if (std::holds_alternative<model::Text>(layer.kind)) {
            // Touching bubbles of one cluster are drawn joined.
            const model::Layer drawn = bubbles::cluster_neighbours(layer, chapter.layers);
            previews::paint_layer(state.previews, state.image_store, gui, painter, drawn, origin, zoom);
        } else {
            previews::paint_layer(state.previews, state.image_store, gui, painter, layer, origin, zoom);
        }
    }
    painter.PopClipRect();
}

}  // namespace app::canvas
