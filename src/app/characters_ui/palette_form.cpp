/*
 * Edits a character's colour palette: a button to add swatches, a wrapping row of swatches to pick
 * one, and a row editing the picked swatch's colour with a delete menu. swatch_index is the one
 * shared selection; palette_form clamps it before anything indexes the palette and defers a delete
 * until the row has been drawn. Colours are stored as bytes and turned into floats only for
 * ImGui's colour editor.
 */
#include "app/characters_ui/palette_form.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "app/characters_ui/more_menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/record_id.hpp"
#include "app/ui/text_labels.hpp"

namespace app::characters_ui {

namespace {

constexpr float swatch_size = 40.0f;
constexpr float swatch_inset = 3.0f;
constexpr float swatch_radius = 6.0f;
constexpr float outline_radius = 8.0f;
constexpr float outline_width = 1.5f;
constexpr float before_row = 12.0f;

// Passes the channels through unchanged, with no alpha premultiplication.
ImU32 straight(model::Rgba color) { return IM_COL32(color.r, color.g, color.b, color.a); }

std::array<float, 4> to_floats(model::Rgba color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, so 128; 1.2 clamps to 255.
std::uint8_t to_byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::string swatch_hex(model::Rgba color) { return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b); }

void add_swatch(std::vector<model::CharacterSwatch>& palette, std::uint64_t& swatch_index) {
    palette.push_back({{}, new_swatch_color});
    swatch_index = palette.size() - 1;
}

void delete_swatch(std::vector<model::CharacterSwatch>& palette, std::uint64_t& swatch_index) {
    if (swatch_index >= palette.size()) return;
    palette.erase(palette.begin() + static_cast<std::ptrdiff_t>(swatch_index));
    // Keeps the selection in range: deleting the last of three selects index 1.
    swatch_index = palette.empty() ? 0 : std::min<std::uint64_t>(swatch_index, palette.size() - 1);
}

void palette_swatch(const std::vector<model::CharacterSwatch>& palette, std::uint64_t& swatch_index) {
    // Taken once, before the first swatch moves the cursor.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    for (std::size_t index = 0; index < palette.size(); ++index) {
        if (index > 0) {
            ImGui::SameLine();
            // Starts a new line when the next 40-point swatch would pass the right edge.
            if (ImGui::GetCursorScreenPos().x + swatch_size > right) ImGui::NewLine();
        }
        // The index scopes each swatch's ID, so the shared "swatch" name stays distinct.
        panels::push_record_id(index);
        const motion::Response swatch = motion::sense_item(ImGui::GetID("swatch"), {swatch_size, swatch_size});
        ImGui::PopID();
        // Only visible swatches are painted; hover and click are still read for every one.
        if (swatch.visible) {
            ImRect inner = swatch.rect;
            // Inset 3 points so the selection outline, drawn on the full rect, sits around the
            // fill.
            inner.Expand(-swatch_inset);
            painter.AddRectFilled(inner.Min, inner.Max, straight(palette[index].color), swatch_radius);
            if (index == swatch_index) {
                painter.AddRect(swatch.rect.Min, swatch.rect.Max, appearance::to_imgui_color(motion::look::accent),
                                outline_radius, 0, outline_width);
            }
        }
        if (swatch.hovered) ImGui::SetTooltip("%s", palette[index].name.c_str());
        if (swatch.clicked) swatch_index = index;
    }
}

void palette_list(const context_ui::MenuPaint& paint, model::Rgba& color, bool& delete_requested) {
    std::array<float, 4> edited = to_floats(color);
    const ImGuiColorEditFlags flags = ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel |
                                      ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf;
    if (ImGui::ColorEdit4("##swatch_color", edited.data(), flags)) {
        const model::Rgba bytes{to_byte(edited[0]), to_byte(edited[1]), to_byte(edited[2]), to_byte(edited[3])};
        // Writes back only when the bytes differ, so a float round trip landing on the same bytes
        // leaves the colour untouched.
        if (bytes != color) color = bytes;
    }
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ui::label(swatch_hex(color), 14.0f, motion::look::muted_text);
    ImGui::SameLine();
    more_menu_button(paint, "swatch_menu", [&] {
        if (context_ui::menu_item(paint.motion, "Delete color").clicked) delete_requested = true;
    });
}

void palette_form(const context_ui::MenuPaint& paint, std::vector<model::CharacterSwatch>& palette,
                  std::uint64_t& swatch_index) {
    const bool room = palette.size() < max_palette_colors;
    if (motion::add_enabled_button(paint.motion, room, motion::motion_button("+ Color")).clicked) {
        add_swatch(palette, swatch_index);
    }
    if (palette.empty()) return;
    // Clamped before indexing, since the stored selection may lie past the end.
    swatch_index = std::min<std::uint64_t>(swatch_index, palette.size() - 1);
    palette_swatch(palette, swatch_index);
    ui::space(before_row);
    bool delete_requested = false;
    palette_list(paint, palette[swatch_index].color, delete_requested);
    // Erased only after the row has used the swatch's colour.
    if (delete_requested) delete_swatch(palette, swatch_index);
}

}  // namespace app::characters_ui
