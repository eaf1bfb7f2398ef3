#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::timeline_ui {

// Shows the chapter on the canvas from its top, with no layer, library item
// or beat selected; an id no chapter has does nothing.
void open_chapter(AppState& state, std::uint64_t chapter_id);

}  // namespace app::timeline_ui
