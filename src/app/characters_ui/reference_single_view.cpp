/*
 * Shows one of the character's images large, with a details column for a reference's label and
 * notes when it is open, and a paged strip of thumbnails beneath when there are several images.
 * reference_single_view splits the remaining region: the strip's height comes off first, then the
 * column's width, and image_area fills the rest. The strip's page is found from view.current, so
 * the strip follows the current image, and a thumbnail click moves the sheet's selection. The
 * notes field edits the reference inside the edited asset directly.
 */
#include "app/characters_ui/reference_single_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"
#include "app/characters_ui/quick_prompt_row.hpp"
#include "app/characters_ui/reference_context_menu.hpp"
#include "app/characters_ui/scrolled_text.hpp"
#include "app/motion/look.hpp"
#include "app/panels/record_id.hpp"
#include "app/previews/paint_asset_image.hpp"
#include "app/ui/text_field.hpp"

namespace app::characters_ui {

namespace {

// The column takes 35% of the width, capped at 206 points: 140 at a width of 400, 206 at 800.
constexpr float details_share = 0.35f;
constexpr float max_details_width = 206.0f;
constexpr float single_view_outline = 2.0f;
constexpr float thumbnail_radius = 6.0f;
// The notes child is at least 64 points high, and its multi-line field leaves 8 points free at the
// bottom.
constexpr float min_notes_height = 64.0f;
constexpr float notes_bottom_room = 8.0f;

// view.current must index into view.images. The item is sensed even at zero size, so the context
// menu still works; painting is skipped when either side is zero or the area is off-screen.
void image_area(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                const ReferenceBoardView& view, ImVec2 size) {
    const std::uint64_t image = view.images[view.current];
    const motion::Response area = motion::sense_item(ImGui::GetID("reference_image"), size);
    if (area.visible && size.x > 0.0f && size.y > 0.0f) {
        previews::paint_asset_image(state, *ImGui::GetWindowDrawList(), gui, image, area.rect.Min, area.rect.Max,
                                    false);
    }
    reference_context_menu(state, paint, area, view.character_id, image);
}

void thumbnail_strip(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                     const ReferenceBoardView& view, CharacterSheetState& sheet) {
    // The strip shows the page holding the current image, so it jumps a whole page when the
    // current image crosses a page edge.
    const StripPage page = strip_page(ImGui::GetContentRegionAvail().x, ImGui::GetStyle().ItemSpacing.x, view.current);
    // The last page may be short: with 10 images and 4 per page, the page from 8 stops at 10.
    const std::size_t last = std::min(page.first + page.per_page, view.images.size());
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    for (std::size_t index = page.first; index < last; ++index) {
        // Every thumbnail but the first joins the same line; per_page is the count that fits, so
        // the row does not overflow.
        if (index > page.first) ImGui::SameLine();
        const std::uint64_t image = view.images[index];
        panels::push_record_id(image);
        const motion::Response thumbnail =
            motion::sense_item(ImGui::GetID("strip_thumbnail"), {strip_thumbnail_size, strip_thumbnail_size});
        ImGui::PopID();
        if (thumbnail.visible) {
            previews::paint_asset_image(state, painter, gui, image, thumbnail.rect.Min, thumbnail.rect.Max, true);
            if (index == view.current) {
                painter.AddRect(thumbnail.rect.Min, thumbnail.rect.Max,
                                appearance::to_imgui_color(motion::look::accent), thumbnail_radius, 0,
                                single_view_outline);
            }
        }
        // Unlike a board click, a strip click leaves focused as it is.
        if (thumbnail.clicked) {
            sheet.image_index = index;
            sheet.selected_image = image;
        }
        reference_context_menu(state, paint, thumbnail, view.character_id, image);
    }
}

}  // namespace

// Each thumbnail needs its size plus one spacing, except the last, so one spacing is added to the
// width first: width 300, spacing 8 gives floor(308/76) = 4. per_page is never below 1, so the
// modulo is defined; first rounds current down to the page start, e.g. current 6 with 4 per page
// gives 4.
StripPage strip_page(float available_width, float item_spacing, std::size_t current) {
    const float fitting = std::floor((available_width + item_spacing) / (item_spacing + strip_thumbnail_size));
    const std::size_t per_page = fitting >= 1.0f ? static_cast<std::size_t>(fitting) : 1;
    return {per_page, current - current % per_page};
}

// Two ID scopes, the field's name and the image id, keep each image's label and notes widgets
// distinct.
void reference_notes_field(float width, model::CharacterReference& reference, std::uint64_t image_id) {
    ImGui::PushID("reference_notes");
    panels::push_record_id(image_id);
    ui::text_field("reference_label", reference.label,
                   {.hint = "Label", .width = width, .max_chars = max_character_name_chars});
    // The notes child takes what is left below the label, at least 64 points.
    const float notes_height = std::max(ImGui::GetContentRegionAvail().y, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::BeginChild("notes", {width, std::max(notes_height, min_notes_height)}, false, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    // The field is the child's height less 8 points, at least 1.
    ui::text_field("reference_text", reference.notes,
                   {.hint = "Notes",
                    .height = std::max(ImGui::GetContentRegionAvail().y - notes_bottom_room, 1.0f),
                    .multiline = true,
                    .max_chars = max_sheet_text_chars});
    ImGui::EndChild();
    ImGui::PopID();
    ImGui::PopID();
}

void reference_single_view(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                           model::Asset& edited, const ReferenceBoardView& view, CharacterSheetState& sheet) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // With several images, one vertical spacing and the 68-point strip are taken off; with a room
    // 500 high and spacing 4, the image gets 428. Never negative.
    const float image_height =
        std::max(room.y - (view.several ? ImGui::GetStyle().ItemSpacing.y + strip_thumbnail_size : 0.0f), 0.0f);
    // The character's own image has no reference_position, so its details column never opens even
    // with show_details on.
    const bool details = sheet.show_details && view.reference_position.has_value();
    const float column = details ? std::min(room.x * details_share, max_details_width) : 0.0f;
    // The image gives up the column plus one spacing for the SameLine gap.
    const float image_width = details ? std::max(room.x - column - spacing, 0.0f) : room.x;

    image_area(state, gui, paint, view, {image_width, image_height});
    if (details) {
        ImGui::SameLine();
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
        // BeginChild treats a zero height as "fill the remaining height", so the column's height
        // is held at least 1.
        ImGui::BeginChild("details_column", {column, std::max(image_height, 1.0f)}, false,
                          ImGuiWindowFlags_NoBackground);
        ImGui::PopStyleVar();
        // reference_position indexes edited.character.references and must be valid in this frame.
        reference_notes_field(column, edited.character.references[*view.reference_position],
                              view.images[view.current]);
        ImGui::EndChild();
    }
    // Drawn after the image row, so the strip sits below it.
    if (view.several) thumbnail_strip(state, gui, paint, view, sheet);
}

}  // namespace app::characters_ui
