#pragma once

#include <cstdint>

#include "app/spacing_ui/spacing_review.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::spacing_ui {

// The cut under a pointer at `pointer_y` over a preview whose top is at
// `area_top`, `scale` points per chapter pixel: rounded and kept inside the chapter.
[[nodiscard]] std::uint32_t cut_at_pointer(float pointer_y, float area_top, float scale, float view_scroll,
                                           std::uint32_t chapter_height);

// The previews' top row after a wheel movement of `delta` points (positive
// looks up the chapter), kept between 0 and the chapter's height.
[[nodiscard]] float scrolled_view(float view_scroll, float delta, float scale, std::uint32_t chapter_height);

// "Before" and "After" side by side, `height` points tall: the chapter and
// the review's changed copy, both from `view_scroll` down, with the cut and
// the inserted or removed band marked. Clicking or dragging in "Before"
// moves the cut; the wheel over either looks along the chapter.
void spacing_previews(SpacingReview& review, const model::Chapter& chapter, AppState& state,
                      const platform::GuiContext& gui, float height);

}  // namespace app::spacing_ui
