#pragma once

#include <cstdint>

namespace app {
struct AppState;
}

namespace app::spacing_ui {

// Opens the spacing review of the chapter at `y` (chapter pixels, clamped to
// the chapter and rounded), replacing an open one, and ends any press on the
// canvas. Nothing happens when no chapter has the id.
void open_spacing_review(AppState& state, std::uint64_t chapter_id, float y);

// The chapter y both previews show at their top for a cut: a little above
// it, so that what lies just above the cut shows too; never below 0.
[[nodiscard]] float scroll_for_cut(std::uint32_t cut_y, std::uint32_t chapter_width);

}  // namespace app::spacing_ui
