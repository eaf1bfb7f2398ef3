/*
 * Draws a character's reference board: a header of actions for the character and the current
 * image, then either one image alone or a grid of cards. The images come from
 * characters::reference_asset_ids, and the sheet keeps both an index and the selected image's id,
 * so the selection follows an image when the list changes. Work done elsewhere is asked for
 * through `request`. A removal picked from the menu is held until both views have drawn and then
 * taken out of the character.
 */
#include "app/characters_ui/reference_board.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.hpp"
#include "app/characters_ui/empty_state_card.hpp"
#include "app/characters_ui/image_pager.hpp"
#include "app/characters_ui/more_menu_button.hpp"
#include "app/characters_ui/reference_card_grid.hpp"
#include "app/characters_ui/reference_single_view.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/motion/motion_button.hpp"
#include "app/reference_ui/pinned_reference_window.hpp"
#include "app/ui/text_labels.hpp"
#include "characters/reference_ids.hpp"

namespace app::characters_ui {

namespace {

// Story validation's limit on a character's extra references.
constexpr std::size_t max_character_references = 24;

// nullopt when the image is not among the character's own references, which hides "Details" and
// "Remove reference".
std::optional<std::size_t> reference_position(const model::Asset& edited, std::uint64_t image) {
    const auto& references = edited.character.references;
    const auto found = std::ranges::find(references, image, &model::CharacterReference::asset_id);
    if (found == references.end()) return std::nullopt;
    return static_cast<std::size_t>(found - references.begin());
}

bool shows_single_view(const ReferenceBoardView& view, const CharacterSheetState& sheet) {
    // One image always shows alone; with several, focus or details switch from the grid to the
    // single view.
    return !view.several || sheet.focused || sheet.show_details;
}

void hover_text(const char* text) {
    // AllowWhenDisabled lets the tooltip show over a disabled "Pin" as well.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", text);
}

// The buttons that act on the character or the current image.
void header_buttons(AppState& state, motion::MotionContext& motion, const model::Asset& edited,
                    const ReferenceBoardView& view, CharacterSheetState& sheet, std::optional<SheetRequest>& request) {
    // reference_board has already clamped view.current into the list.
    const std::uint64_t image = view.images[view.current];
    // "Board" returns from the single view to the grid, so it shows only when there is a grid to
    // return to.
    if (view.several && (sheet.focused || sheet.show_details)) {
        if (motion::show(motion::motion_button("Board"), motion).clicked) {
            sheet.focused = false;
            sheet.show_details = false;
        }
        ImGui::SameLine();
    }
    const bool room = edited.character.references.size() < max_character_references;
    if (motion::add_enabled_button(motion, room, motion::motion_button("+ Reference")).clicked) {
        request = SheetRequest{SheetRequestKind::ImportReferences};
    }
    ImGui::SameLine();
    // "Copy sheet" is disabled while any background job exists.
    const bool slot_free = !state.background_job.has_value();
    if (motion::add_enabled_button(motion, slot_free, motion::motion_button("Copy sheet")).clicked) {
        request = SheetRequest{SheetRequestKind::CopySheet};
    }
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Place"), motion).clicked) {
        request = SheetRequest{SheetRequestKind::PlaceImage, image};
    }
    hover_text("Place in chapter");
    ImGui::SameLine();
    const bool pinnable = reference_ui::asset_has_image(state, image);
    if (motion::add_enabled_button(motion, pinnable, motion::motion_button("Pin")).clicked) {
        reference_ui::pin_reference(state, image, view.character_id);
    }
    hover_text("Keep this reference beside the canvas");
    if (view.reference_position) {
        ImGui::SameLine();
        motion::MotionButton details = motion::motion_button("Details");
        details.selected = sheet.show_details;
        if (motion::show(details, motion).clicked) {
            // Toggling also sets focused, so closing details stays in the single view instead of
            // falling back to the grid.
            sheet.show_details = !sheet.show_details;
            sheet.focused = true;
        }
    }
}

// The pager (in the single view of several images) and the "•••" menu at the right end.
void header_right(AppState& state, const context_ui::MenuPaint& paint, const ReferenceBoardView& view,
                  CharacterSheetState& sheet, std::optional<SheetRequest>& request,
                  std::optional<std::size_t>& pending_removal) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const bool pager = view.several && (sheet.focused || sheet.show_details);
    const float menu_width = context_ui::menu_button_size("•••").x;
    // The right-hand group: the menu button, plus the pager and one spacing when the pager shows.
    const float width = menu_width + (pager ? pager_width(sheet.image_index, view.images.size()) + spacing : 0.0f);
    ImGui::SameLine();
    const float right = ImGui::GetWindowContentRegionMax().x;
    // Right-aligns the group but never moves left of the cursor, so on a narrow header it just
    // follows the buttons.
    ImGui::SetCursorPosX(std::max(right - width, ImGui::GetCursorPosX()));
    if (pager) {
        // The pager edits a copy so a move can be detected and mirrored into selected_image, which
        // current_image_index follows.
        std::size_t index = sheet.image_index;
        pager_buttons(index, view.images.size(), paint.motion);
        if (index != sheet.image_index) {
            sheet.image_index = index;
            sheet.selected_image = view.images[index];
        }
        ImGui::SameLine();
    }
    const bool slot_free = !state.background_job.has_value();
    more_menu_button(paint, "reference_menu", [&] {
        reference_image_menu(paint.motion, slot_free, request, view.reference_position, pending_removal);
    });
}

}  // namespace

std::size_t current_image_index(const std::vector<std::uint64_t>& images, const CharacterSheetState& sheet) {
    std::size_t index = sheet.image_index;
    if (sheet.selected_image) {
        const auto found = std::ranges::find(images, *sheet.selected_image);
        if (found != images.end()) index = static_cast<std::size_t>(found - images.begin());
    }
    // A remembered id still in the list overrides the stored index. The result is clamped, so the
    // list must not be empty.
    return std::min(index, images.size() - 1);
}

model::CharacterReference take_reference_at(std::vector<model::CharacterReference>& references, std::size_t index) {
    // An index outside the list is a broken invariant: the message goes to stderr and the program
    // aborts.
    if (index >= references.size()) {
        std::fputs("A reference to remove lies outside the character's list.\n", stderr);
        std::abort();
    }
    // Moved out before erase shifts the later elements down.
    model::CharacterReference taken = std::move(references[index]);
    references.erase(references.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

void reference_image_menu(motion::MotionContext& motion, bool job_slot_free, std::optional<SheetRequest>& request,
                          std::optional<std::size_t> reference_position, std::optional<std::size_t>& pending_removal) {
    if (context_ui::menu_item(motion, "Save PNG", job_slot_free).clicked) {
        request = SheetRequest{SheetRequestKind::SaveSheet};
    }
    // Removal is offered only for the character's own references.
    if (!reference_position) return;
    ui::separator();
    if (context_ui::menu_item(motion, "Remove reference").clicked) pending_removal = reference_position;
}

void reference_board(AppState& state, const platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                     model::Asset& edited, CharacterSheetState& sheet, std::optional<SheetRequest>& request) {
    ReferenceBoardView view;
    view.character_id = edited.id;
    view.images = characters::reference_asset_ids(edited);
    // With no images the selection is reset, and an empty-state card offers an import instead.
    if (view.images.empty()) {
        sheet.image_index = 0;
        sheet.selected_image.reset();
        if (empty_state_card(paint.motion, EmptyStateForm::References).clicked) {
            request = SheetRequest{SheetRequestKind::ImportReferences};
        }
        return;
    }
    view.current = current_image_index(view.images, sheet);
    // Stored back so the header's pager starts from a valid index.
    sheet.image_index = view.current;
    view.reference_position = reference_position(edited, view.images[view.current]);
    view.several = view.images.size() > 1;

    std::optional<std::size_t> pending_removal;
    header_buttons(state, paint.motion, edited, view, sheet, request);
    header_right(state, paint, view, sheet, request, pending_removal);
    // The pager may have moved to another image.
    view.current = sheet.image_index;
    // Recomputed because the header may have changed the current image.
    view.reference_position = reference_position(edited, view.images[view.current]);
    if (shows_single_view(view, sheet)) {
        reference_single_view(state, gui, paint, edited, view, sheet);
    } else {
        reference_card_grid(state, gui, paint, view, sheet);
    }
    // The removal waits until both views have drawn from the unchanged list.
    if (pending_removal) take_reference_at(edited.character.references, *pending_removal);
    // Uses the image list taken at the start of the frame; if that image was just removed,
    // current_image_index falls back to the index on the next frame.
    sheet.selected_image = view.images[std::min<std::size_t>(sheet.image_index, view.images.size() - 1)];
}

}  // namespace app::characters_ui
