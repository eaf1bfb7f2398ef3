/*
 * Draws Phone mode: a page as wide as a phone in a scroll area centred in `inner`, with the bubble
 * at the size it would have on a phone for the chapter's width. The page is an item that senses
 * the pointer and is returned to the caller. When the layout finds the bubble past the chapter's
 * sides, "Outside canvas" is painted at the top right of the preview area.
 */
#include "app/bubble_presets_ui/phone_preview.hpp"

#include <optional>

#include "app/bubble_presets_ui/preview_geometry.hpp"
#include "app/bubble_presets_ui/preview_layer.hpp"
#include "app/bubble_presets_ui/preview_page.hpp"
#include "app/motion/label_text.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float column_spare = 16.0f;  // beside the page, room for the scroll bar
constexpr float outside_points = 11.0f;
constexpr appearance::Color outside_colour{243, 183, 108, 255};
constexpr float outside_right_inset = 14.0f;

// Paints the warning label in the preview area's own coordinates, not those of the scroll area it
// is called from.
void paint_outside_canvas(const ImRect& area, const ImRect& inner) {
    const motion::LaidOutText text =
        motion::lay_out_text("Outside canvas", outside_points, motion::TextWrap::Extend, 0.0f);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // Over the page, which this scroll area draws above the preview area.
    painter.PushClipRect(area.Min, area.Max, false);
    // Right-aligned 14 points in from the area's right edge, level with the top of `inner`.
    motion::paint_text(painter, {area.Max.x - outside_right_inset - text.size.x, inner.Min.y}, text, outside_colour);
    painter.PopClipRect();
}

}  // namespace

motion::Response phone_preview(previews::PreviewState& previews, const platform::GuiContext& gui,
                               const model::Layer& layer, const geometry::Rect& bounds, const PhoneChapter& chapter,
                               const ImRect& area, const ImRect& inner) {
    // The layout comes from the pane, the chapter width and the layer's position and width; the
    // texture is requested at its scale.
    const PhoneLayout layout = phone_layout(inner.GetSize(), chapter.width, layer.x, layer.width, bounds);
    const std::optional<gfx::Texture> texture = preview_layer_texture(previews, gui, layer, layout.scale);

    // The page's width plus 16 points for the scroll bar; the column is as tall as `inner` and
    // centred in it.
    const ImVec2 column{layout.page_width + column_spare, inner.GetHeight()};
    ImGui::SetCursorScreenPos({inner.GetCenter().x - column.x * 0.5f, inner.Min.y});
    // The key changes with story, preset and chapter, so each gets its own scroll area and scroll
    // position.
    const ui_memory::Key id =
        ui_memory::key("bubble_phone_preview", chapter.story_generation, chapter.preset_id, chapter.chapter_id);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    // Folds the 64-bit key into a 32-bit child ID by XOR of its halves.
    ImGui::BeginChild(static_cast<ImGuiID>(id ^ (id >> 32)), column, false, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();

    const ImVec2 page_size{layout.page_width, layout.content_height};
    const ImVec2 page_at = ImGui::GetCursorScreenPos();
    paint_preview_image(page_size, layout.bubble, inner, texture);
    // Back to the page's top, so the sensing item covers the same rectangle as the image.
    ImGui::SetCursorScreenPos(page_at);
    const motion::Response page = motion::sense_item(ImGui::GetID("phone_page"), page_size);
    // Checked inside the scroll area, before it ends, so the label is painted on top of the page.
    if (layout.outside_chapter) paint_outside_canvas(area, inner);

    ImGui::EndChild();
    return page;
}

}  // namespace app::bubble_presets_ui
