/*
 * Provides the sample dialogue field and paints the white preview page with the rendered bubble on
 * it.
 */
#include "app/bubble_presets_ui/preview_page.hpp"

#include "app/previews/paint_texture_or_placeholder.hpp"
#include "app/ui/text_field.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr int sample_rows = 3;

}  // namespace

void sample_text_editor(std::string& text) {
    ui::text_field("sample_text", text,
                   {.hint = "Sample dialogue", .width = -1.0f, .rows = sample_rows, .multiline = true,
                    .max_chars = max_sample_chars});
}

void paint_preview_image(ImVec2 page_size, const ImRect& image_rect, const ImRect& frame,
                         const std::optional<gfx::Texture>& texture) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The Dummy reserves the page's space in the layout, so scrolling and the next items account
    // for it, while the painting goes straight to the draw list.
    ImGui::Dummy(page_size);
    ImRect page(origin, {origin.x + page_size.x, origin.y + page_size.y});
    ImRect clip = page;
    clip.ClipWithFull(ImGui::GetCurrentWindow()->ClipRect);
    clip.ClipWithFull(frame);
    // A page that is wholly hidden draws nothing and pushes no empty clip rectangle.
    if (clip.GetWidth() <= 0.0f || clip.GetHeight() <= 0.0f) return;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    painter.PushClipRect(clip.Min, clip.Max, false);
    painter.AddRectFilled(page.Min, page.Max, IM_COL32_WHITE);
    // image_rect is relative to the page, so each of its corners is offset by the page's top-left
    // corner on screen.
    previews::paint_texture_or_placeholder(painter, texture,
                                           {origin.x + image_rect.Min.x, origin.y + image_rect.Min.y},
                                           {origin.x + image_rect.Max.x, origin.y + image_rect.Max.y});
    painter.PopClipRect();
}

}  // namespace app::bubble_presets_ui
