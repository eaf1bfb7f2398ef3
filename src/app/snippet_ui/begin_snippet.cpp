/*
 * Works out which horizontal band of the active chapter a new snippet will fill, and opens a fresh
 * picker aimed at it. `snippet_band` uses the selected beat's panel when that panel is found.
 * Otherwise it uses the stretch of chapter seen from the view's top. `begin_snippet` copies the
 * band's y and height into a new editor and puts it in place of `state.snippet_editor`.
 */
#include "app/snippet_ui/begin_snippet.hpp"

#include <algorithm>

#include "app/app_state.hpp"

namespace app::snippet_ui {

geometry::Rect snippet_band(const AppState& state, const model::Chapter& chapter, float screen_height) {
    const auto width = static_cast<float>(chapter.width);
    const auto height = static_cast<float>(chapter.height);
    if (state.selected_beat) {
        const auto beat = std::ranges::find(chapter.panels, *state.selected_beat, &model::Panel::id);
        if (beat != chapter.panels.end()) return {0.0f, beat->y, width, beat->height};
    }
    // Zoom is floored at 0.1 so the division below stays finite. Example: screen 900, zoom 2 gives
    // (900 - 180) / 2 = 360 chapter pixels, never under 100 and then capped at height - y.
    const float zoom = std::max(state.canvas_view.zoom, 0.1f);
    // The view's top is clamped into [0, height - 1]. The inner max keeps a zero-height chapter
    // from giving a negative upper bound, so y is 0 and the band is 0 high.
    const float y = std::min(std::max(state.canvas_view.top_y, 0.0f), std::max(height - 1.0f, 0.0f));
    return {0.0f, y, width, std::min(height - y, std::max((screen_height - 180.0f) / zoom, 100.0f))};
}

void begin_snippet(AppState& state, float screen_height, SnippetKind kind) {
    if (state.active_chapter >= state.story.chapters.size()) return;
    const model::Chapter& chapter = state.story.chapters[state.active_chapter];
    const geometry::Rect band = snippet_band(state, chapter, screen_height);
    SnippetEditor editor;
    editor.kind = kind;
    editor.target_chapter = chapter.id;
    editor.target_y = band.y;
    editor.target_height = band.height;
    state.snippet_editor = std::move(editor);
}

}  // namespace app::snippet_ui
