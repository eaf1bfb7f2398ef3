/*
 * Lists the built-in styles as selectable rows, each name painted in its own lettering font. A row
 * counts as selected when the preset's font and case match that style. A click copies the style's
 * text settings into the preset in place.
 */
#include "app/bubble_presets_ui/builtin_style_rows.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/fonts/ui_fonts.hpp"
#include "app/motion/look.hpp"
#include "app/motion/selectable_row.hpp"
#include "bubbles/builtin_presets.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float row_height = 40.0f;
constexpr float text_start = 10.0f;  // where selectable rows start their text
constexpr float max_style_padding = 256.0f;
// The text size the built-in paddings were chosen for.
constexpr float builtin_text_size = 38.0f;

}  // namespace

bool matches_builtin_style(const model::BubblePreset& preset, std::size_t style_index) {
    const model::BubblePreset style = bubbles::builtin_style(0, style_index);
    // Only font and case are compared, so a preset whose padding or spacing was changed afterwards
    // still shows as selected.
    return preset.style.font == style.style.font && preset.style.uppercase == style.style.uppercase;
}

void apply_builtin_style(model::BubblePreset& preset, std::size_t style_index) {
    const model::BubblePreset style = bubbles::builtin_style(0, style_index);
    preset.style.font = style.style.font;
    preset.style.uppercase = style.style.uppercase;
    // Scales the style's padding from 38-point text to the preset's size: a padding of 19 at size
    // 76 becomes 19 * 76 / 38 = 38, and any result above 256 is capped.
    preset.style.padding = std::min(style.style.padding * preset.size / builtin_text_size, max_style_padding);
    preset.style.line_spacing = style.style.line_spacing;
    preset.style.modern_layout = true;
    preset.style.align = model::TextAlign::Center;
}

void builtin_style_rows(motion::MotionContext& motion, model::BubblePreset& preset) {
    const ui_memory::Key list = motion::row_list("builtin_styles");
    for (std::size_t index = 0; index < bubbles::builtin_style_count; ++index) {
        const model::BubblePreset style = bubbles::builtin_style(0, index);
        const bool selected = matches_builtin_style(preset, index);
        // The rows all have empty labels, so the index alone keeps their IDs apart.
        ImGui::PushID(static_cast<int>(index));
        // The row paints its look; the name follows in the style's own font.
        const motion::Response row = motion::selectable_row(motion, list, "", selected, row_height);
        ImGui::PopID();
        // Rows that are not visible skip measuring and painting the name.
        if (row.visible) {
            ImFont* font = fonts::lettering_font(style.style.font);
            const char* name = style.name.c_str();
            // The measured height centres the name vertically in the 40-point row.
            const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, name);
            const appearance::Color colour = selected || row.hovered ? motion::look::text : motion::look::muted_text;
            ImGui::GetWindowDrawList()->AddText(font, font->FontSize,
                                                {row.rect.Min.x + text_start, row.rect.GetCenter().y - size.y * 0.5f},
                                                appearance::to_imgui_color(colour), name);
        }
        // Selection was read before the click, so the highlight moves to the new row on the next
        // frame.
        if (row.clicked) apply_builtin_style(preset, index);
    }
}

}  // namespace app::bubble_presets_ui
