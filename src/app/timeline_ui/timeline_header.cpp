/*
 * Draws the Timeline tab's header row: a heading and a muted "Chronology" label with hover text.
 * At the right it places the "•••" menu, whose one item restores reading order, and the "+
 * Chapter" button. Both buttons are placed by measuring their labels from the content region's
 * right edge, so the menu sits one item spacing left of the add button. "+ Chapter" opens the
 * new-chapter dialog, and is disabled at the story's chapter limit.
 */
#include "app/timeline_ui/timeline_header.hpp"

#include <imgui.h>
#include <optional>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/timeline_ui/chronology_move.hpp"
#include "app/ui/text_labels.hpp"

namespace app::timeline_ui {

namespace {

constexpr const char* add_label = "+ Chapter";
constexpr const char* menu_label = "•••";

}  // namespace

void use_reading_order(AppState& state, const context_ui::MenuPaint& paint) {
    if (context_ui::menu_item(paint.motion, "Use reading order").clicked) restore_reading_order(state);
}

void chronology_header(AppState& state, const context_ui::MenuPaint& paint) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float right = ImGui::GetWindowContentRegionMax().x;
    const float add_width = context_ui::menu_button_size(add_label).x;
    // With the right edge at 800, "+ Chapter" 90 wide, spacing 8 and the menu button 40 wide, the
    // menu starts at 662 and the add button at 710.
    ImGui::SameLine(right - add_width - spacing - context_ui::menu_button_size(menu_label).x);
    context_ui::menu_button(paint, menu_label, std::nullopt, [&] { use_reading_order(state, paint); });
    ImGui::SameLine(right - add_width);
    // The story's chapter limit: the button waits, saying why.
    const bool can_add = panels::can_add_chapter(state.story);
    // A disabled ImGui button reports no click, so the dialog opens only when a chapter can be
    // added.
    ImGui::BeginDisabled(!can_add);
    const bool clicked = motion::primary_button(paint.motion, add_label).clicked;
    ImGui::EndDisabled();
    // AllowWhenDisabled is needed because ImGui otherwise reports no hover on a disabled item, and
    // the reason would never show.
    if (!can_add && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        // "%.*s" prints the string_view by its length, since its data need not end in a null.
        ImGui::SetTooltip("%.*s", static_cast<int>(panels::chapter_limit_text.size()),
                          panels::chapter_limit_text.data());
    }
    if (clicked) panels::open_new_chapter_dialog(state);
}

void timeline_header(AppState& state, const context_ui::MenuPaint& paint) {
    ui::heading("Timeline");
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ui::label("Chronology", motion::text_points(motion::TextStyle::Body), motion::look::muted_text);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", "Arrange the story's events without changing chapter reading order");
    }
    chronology_header(state, paint);
}

}  // namespace app::timeline_ui
