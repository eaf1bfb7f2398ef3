#pragma once

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// Adds a bubble preset with one undo step and shows it on the Bubbles tab:
// the built-in "Webtoon Classic" look for the active chapter's width, named
// "New bubble", or with `duplicate` a copy of the shown preset named with
// " copy". At the preset limit only the status line says so.
void new_bubble_preset(AppState& state, bool duplicate);

}  // namespace app::bubble_presets_ui
