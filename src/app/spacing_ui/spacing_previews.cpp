/*
 * Draws the Before and After spacing previews side by side, sharing one scale and
 * review.view_scroll. Dragging in Before moves the cut and refreshes the preview. The wheel over
 * either column scrolls both. After paints review.preview's chapter when one exists. The band
 * showing the amount is drawn on Before when removing and on After when inserting.
 */
#include "app/spacing_ui/spacing_previews.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "app/app_state.hpp"
#include "app/motion/look.hpp"
#include "app/motion/response.hpp"
#include "app/previews/paint_layer.hpp"
#include "app/spacing_ui/refresh_spacing_preview.hpp"
#include "app/ui/text_labels.hpp"
#include "bubbles/cluster_neighbours.hpp"

namespace app::spacing_ui {

namespace {

constexpr ImU32 area_fill = IM_COL32(41, 43, 47, 255);
constexpr ImU32 insert_colour = IM_COL32(122, 184, 245, 255);
constexpr ImU32 remove_colour = IM_COL32(241, 146, 118, 255);
constexpr int band_alpha = 36;
constexpr float area_radius = 4.0f;
constexpr float cut_line_width = 2.0f;
constexpr float knob_radius = 4.0f;
constexpr float knob_inset = 7.0f;
// One line of the wheel moves this many points.
constexpr float wheel_line_points = 50.0f;

ImU32 with_alpha(ImU32 colour, int alpha) {
    // Clears the alpha byte and puts `alpha` in its place, keeping the RGB bytes; band_alpha 36
    // gives a faint tint.
    return (colour & ~IM_COL32_A_MASK) | (static_cast<ImU32>(alpha) << IM_COL32_A_SHIFT);
}

// One preview: the page of `chapter` from `view_scroll` down, its visible
// layers, and the marks of the cut.
void paint_preview(AppState& state, const platform::GuiContext& gui, const ImRect& area, const model::Chapter& chapter,
                   const SpacingReview& review, float scale, bool with_band) {
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.AddRectFilled(area.Min, area.Max, area_fill, area_radius);
    // Example: a view_scroll of 100 at scale 0.5 puts the page top 50 points above the area.
    const float page_top = area.Min.y - scale * review.view_scroll;
    const ImRect page({area.Min.x, page_top}, {area.Max.x, page_top + scale * static_cast<float>(chapter.height)});
    ImRect shown = page;
    // After clipping to the area, a page scrolled wholly out of view has no width or height and is
    // not painted.
    shown.ClipWithFull(area);
    if (shown.GetWidth() > 0.0f && shown.GetHeight() > 0.0f) {
        painter.PushClipRect(shown.Min, shown.Max, true);
        painter.AddRectFilled(page.Min, page.Max, IM_COL32_WHITE);
        for (const model::Layer& layer : chapter.layers) {
            if (!layer.visible) continue;
            // Text layers go to paint_layer through bubbles::cluster_neighbours with all the
            // chapter's layers; other layers are passed as they are.
            if (std::holds_alternative<model::Text>(layer.kind)) {
                previews::paint_layer(state.previews, state.image_store, gui, painter,
                                      bubbles::cluster_neighbours(layer, chapter.layers), page.Min, scale);
            } else {
                previews::paint_layer(state.previews, state.image_store, gui, painter, layer, page.Min, scale);
            }
        }
        painter.PopClipRect();
    }

    const ImU32 colour = review.mode == SpacingMode::Insert ? insert_colour : remove_colour;
    // The cut's screen y is measured from the scrolled page top, so it may lie outside the area;
    // the clip rect hides it then.
    const float y = page_top + static_cast<float>(review.cut_y) * scale;
    painter.PushClipRect(area.Min, area.Max, true);
    if (with_band) {
        // The band spans `amount` chapter pixels below the cut, scaled to screen points.
        const float bottom = y + static_cast<float>(review.amount) * scale;
        painter.AddRectFilled({area.Min.x, y}, {area.Max.x, bottom}, with_alpha(colour, band_alpha));
        painter.AddLine({area.Min.x, bottom}, {area.Max.x, bottom}, colour, 1.0f);
    }
    painter.AddLine({area.Min.x, y}, {area.Max.x, y}, colour, cut_line_width);
    // The knobs are drawn only when the cut is inside the area, even though the line is already
    // clipped.
    if (y >= area.Min.y && y <= area.Max.y) {
        painter.AddCircleFilled({area.Min.x + knob_inset, y}, knob_radius, colour);
        painter.AddCircleFilled({area.Max.x - knob_inset, y}, knob_radius, colour);
    }
    painter.PopClipRect();
}

// A column: its muted label above a preview area of `size`.
motion::Response preview_column(const char* label, ImGuiID id, ImVec2 size) {
    ImGui::BeginGroup();
    ui::label(label, 14.0f, motion::look::muted_text);
    const motion::Response response = motion::sense_item(id, size);
    // SetItemUsingMouseWheel tells ImGui this item uses the wheel, so the enclosing window does
    // not also scroll.
    if (response.hovered) ImGui::SetItemUsingMouseWheel();
    ImGui::EndGroup();
    return response;
}

}  // namespace

std::uint32_t cut_at_pointer(float pointer_y, float area_top, float scale, float view_scroll,
                             std::uint32_t chapter_height) {
    const float height = static_cast<float>(chapter_height);
    // Example: pointer 250, area top 50, scale 0.5, scroll 100 gives (200 / 0.5) + 100 = 500.
    const float y = (pointer_y - area_top) / scale + view_scroll;
    // The value is clamped to 0..chapter_height before rounding, so the cast to unsigned never
    // sees a negative.
    return static_cast<std::uint32_t>(std::round(std::min(height, std::max(0.0f, y))));
}

float scrolled_view(float view_scroll, float delta, float scale, std::uint32_t chapter_height) {
    // A positive delta (wheel up) lowers view_scroll, and delta / scale turns screen points into
    // chapter pixels. Example: one line of 50 points at scale 0.5 moves 100 pixels, clamped to
    // 0..chapter_height.
    return std::min(std::max(view_scroll - delta / scale, 0.0f), static_cast<float>(chapter_height));
}

void spacing_previews(SpacingReview& review, const model::Chapter& chapter, AppState& state,
                      const platform::GuiContext& gui, float height) {
    // The two columns split the available width after one item spacing between them.
    const float column = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    // The scale fits the chapter width to a column; a width of 0 counts as 1 to avoid dividing by
    // zero.
    const float scale = column / static_cast<float>(std::max<std::uint32_t>(chapter.width, 1));
    const motion::Response before = preview_column("Before", ImGui::GetID("spacing_before"), {column, height});
    if (before.hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
        ImGui::SetTooltip("Click or drag to place the cut. Scroll to look along the chapter.");
    }
    ImGui::SameLine();
    const motion::Response after = preview_column("After", 0, {column, height});
    if (after.hovered) ImGui::SetTooltip("Scroll to look along the chapter");

    ImGuiIO& io = ImGui::GetIO();
    if ((before.hovered || after.hovered) && io.MouseWheel != 0.0f) {
        review.view_scroll =
            scrolled_view(review.view_scroll, io.MouseWheel * wheel_line_points, scale, chapter.height);
        // The wheel is zeroed once used, so later code this frame sees no wheel movement.
        io.MouseWheel = 0.0f;
    }
    // The cut follows the pointer while Before is held. The refresh runs before painting, so After
    // shows the new cut in this same frame, and it recomputes only when the cut actually moved.
    if (before.held) {
        review.cut_y = cut_at_pointer(io.MousePos.y, before.rect.Min.y, scale, review.view_scroll, chapter.height);
        refresh_spacing_preview(review, chapter);
    }

    const bool insert = review.mode == SpacingMode::Insert;
    paint_preview(state, gui, before.rect, chapter, review, scale, !insert);
    // Without a preview, for example after a failed computation, After shows the unchanged
    // chapter.
    const model::Chapter& changed = review.preview ? review.preview->chapter : chapter;
    paint_preview(state, gui, after.rect, changed, review, scale, insert);
}

}  // namespace app::spacing_ui
