/*
 * Fills a chapter's context menu. It finds the chapter by id, then offers items that make that
 * chapter active and open, export or read it, start a spacing review for it, or add a new chapter.
 * The new-chapter item is disabled at the chapter limit.
 */
#include "app/panels/chapter_menu.hpp"

#include <algorithm>

#include "app/app_state.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/ui/text_labels.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/panels/top_bar_menus.hpp"
#include "app/reader_ui/open_reader.hpp"
#include "app/spacing_ui/open_spacing_review.hpp"

namespace app::panels {

using context_ui::menu_item;

void chapter_menu(AppState& state, motion::MotionContext& context, std::uint64_t chapter_id) {
    const auto& chapters = state.story.chapters;
    const auto chapter = std::ranges::find(chapters, chapter_id, &model::Chapter::id);
    // A chapter removed since the menu opened leaves the menu empty.
    if (chapter == chapters.end()) return;
    const auto index = static_cast<std::size_t>(chapter - chapters.begin());

    if (menu_item(context, "Open chapter").clicked) {
        state.active_chapter = index;
        state.library_tab = LibraryTab::Chapters;
        state.selected_layer.reset();
        state.selected_asset.reset();
        state.canvas_view.pending_top = 0.0f;
    }
    // Export stays disabled while a background job is running.
    if (menu_item(context, "Export chapter…", !state.background_job).clicked) {
        state.active_chapter = index;
        state.export_window_open = true;
    }
    if (menu_item(context, "Read").clicked) {
        state.active_chapter = index;
        reader_ui::open_reader(state);
    }
    if (menu_item(context, "Spacing…").clicked) {
        // The spacing review starts at the canvas's current scroll only for the chapter being
        // shown; any other chapter starts at its top.
        const float y = index == state.active_chapter ? state.canvas_view.top_y : 0.0f;
        spacing_ui::open_spacing_review(state, chapter_id, y);
    }
    ui::separator();
    const bool room = can_add_chapter(state.story);
    if (menu_item(context, "New chapter…", room).clicked) open_new_chapter_dialog(state);
    limit_hover_text(room, chapter_limit_text);
}

}  // namespace app::panels
