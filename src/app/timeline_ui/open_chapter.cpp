/*
 * Makes the chapter with a given id the active one by its index in the chapter list. It switches
 * the library to Chapters, clears the layer, asset and beat selections, and sets the canvas to
 * show the chapter from its top.
 */
#include "app/timeline_ui/open_chapter.hpp"

#include <algorithm>

#include "app/app_state.hpp"

namespace app::timeline_ui {

void open_chapter(AppState& state, std::uint64_t chapter_id) {
    const auto& chapters = state.story.chapters;
    const auto chapter = std::ranges::find(chapters, chapter_id, &model::Chapter::id);
    if (chapter == chapters.end()) return;
    state.active_chapter = static_cast<std::size_t>(chapter - chapters.begin());
    state.library_tab = LibraryTab::Chapters;
    state.selected_layer.reset();
    state.selected_asset.reset();
    state.selected_beat.reset();
    state.canvas_view.pending_top = 0.0f;
}

}  // namespace app::timeline_ui
