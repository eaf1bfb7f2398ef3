/*
 * Builds the Chapters tab. Each frame the chapters are copied into ChapterRow values, then drawn
 * as selectable rows of one shared list, each under its chapter's id, with a hover tooltip and a
 * chapter context menu. Activating a chapter clears the selected layer and beat and sets the
 * canvas's pending top to 0.
 */
#include "app/panels/chapter_list.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include "app/app_state.hpp"
#include "app/panels/record_id.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/chapter_menu.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/panels/secondary_click.hpp"
#include "app/panels/story_notes_popup.hpp"
#include "app/panels/top_bar_menus.hpp"

namespace app::panels {

namespace {

constexpr float row_height = 34.0f;

}  // namespace

std::vector<ChapterRow> chapter_rows_of(const AppState& state) {
    std::vector<ChapterRow> rows;
    rows.reserve(state.story.chapters.size());
    for (const model::Chapter& chapter : state.story.chapters) {
        // beats is the number of the chapter's panels, copied along with the name and the id.
        rows.push_back({chapter.name, chapter.id, chapter.panels.size()});
    }
    return rows;
}

std::string script_beats_text(std::size_t beats) { return fmt::format("{} script beats", beats); }

void activate_chapter(AppState& state, std::size_t index) {
    state.active_chapter = index;
    state.selected_layer.reset();
    state.selected_beat.reset();
    state.canvas_view.pending_top = 0.0f;
}

void chapters_tab(AppState& state, const context_ui::MenuPaint& paint) {
    chapters_tab_header(state, paint);
    const std::vector<ChapterRow> rows = chapter_rows_of(state);
    // A size of 0,0 makes the child fill the rest of the tab, so only the rows scroll while the
    // header stays in place.
    ImGui::BeginChild("chapters", {0.0f, 0.0f}, false);
    chapter_rows(rows, state, paint);
    ImGui::EndChild();
}

void chapters_tab_header(AppState& state, const context_ui::MenuPaint& paint) {
    const bool room = can_add_chapter(state.story);
    if (motion::add_enabled_button(paint.motion, room, motion::motion_button("+ Chapter")).clicked) {
        open_new_chapter_dialog(state);
    }
    limit_hover_text(room, chapter_limit_text);
    ImGui::SameLine();
    context_ui::menu_button(paint, "Notes", std::nullopt, [&] { story_notes_popup(state); });
}

void chapter_rows(const std::vector<ChapterRow>& rows, AppState& state, const context_ui::MenuPaint& paint) {
    // All rows use one list key, so the selection bar slides from chapter to chapter.
    const ui_memory::Key list = motion::row_list("chapter_rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChapterRow& row = rows[i];
        // Pushing the chapter id keeps each row's id and its menu distinct even when two chapters
        // share a name.
        panels::push_record_id(row.id);
        const motion::Response response =
            motion::selectable_row(paint.motion, list, row.name, i == state.active_chapter, row_height);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", script_beats_text(row.beats).c_str());
        // A right click makes the chapter active on its press: another active
        // chapter closes open menus in the next frame, which must come before
        // the release opens this row's menu.
        if (response.clicked || secondary_pressed(response)) activate_chapter(state, i);
        // The menu receives the chapter id, not the index; chapter_menu looks the chapter up again
        // and draws nothing if it is gone.
        context_ui::context_menu(state, paint, response, [&] { chapter_menu(state, paint.motion, row.id); });
        ImGui::PopID();
    }
}

}  // namespace app::panels
