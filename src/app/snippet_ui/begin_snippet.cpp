#include "app/snippet_ui/begin_snippet.hpp"

#include <algorithm>

#include "app/app_state.hpp"

namespace app::snippet_ui {

void begin_snippet(AppState& state, float view_height, SnippetKind kind) {
    if (state.active_chapter >= state.story.chapters.size()) return;
    const model::Chapter& chapter = state.story.chapters[state.active_chapter];
    const auto chapter_height = static_cast<float>(chapter.height);

    SnippetEditor editor;
    editor.kind = kind;
    editor.target_chapter = chapter.id;
    const auto beat = state.selected_beat ? std::ranges::find(chapter.panels, *state.selected_beat, &model::Panel::id)
                                          : chapter.panels.end();
    if (beat != chapter.panels.end()) {
        editor.target_y = beat->y;
        editor.target_height = beat->height;
    } else {
        const float zoom = std::max(state.canvas_view.zoom, 0.1f);
        editor.target_y = std::clamp(state.canvas_view.top_y, 0.0f, chapter_height);
        editor.target_height =
            std::min(chapter_height - editor.target_y, std::max(100.0f, (view_height - 180.0f) / zoom));
    }
    state.snippet_editor = std::move(editor);
}

}  // namespace app::snippet_ui
