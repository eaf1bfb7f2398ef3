/*
 * Starts a spacing review for one chapter, storing the current generations so apply_spacing can
 * detect staleness, along with a default amount and a view scrolled near the cut.
 */
#include "app/spacing_ui/open_spacing_review.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/app_state.hpp"

namespace app::spacing_ui {

float scroll_for_cut(std::uint32_t cut_y, std::uint32_t chapter_width) {
    // Example: a cut at 1000 in an 800-wide chapter scrolls to 1000 - 320 = 680; a cut at 200
    // gives 0.
    return std::max(static_cast<float>(cut_y) - 0.4f * static_cast<float>(chapter_width), 0.0f);
}

void open_spacing_review(AppState& state, std::uint64_t chapter_id, float y) {
    const auto& chapters = state.story.chapters;
    const auto chapter = std::ranges::find(chapters, chapter_id, &model::Chapter::id);
    if (chapter == chapters.end()) return;
    const float height = static_cast<float>(chapter->height);
    // A NaN position opens at the top.
    const float cut = std::isnan(y) ? 0.0f : std::round(std::clamp(y, 0.0f, height));
    SpacingReview review;
    review.story_generation = state.story_generation;
    review.edit_generation = state.edit_generation;
    review.chapter_id = chapter_id;
    review.cut_y = static_cast<std::uint32_t>(cut);
    // The default amount is a quarter of the chapter width, at least 1. Example: width 800 gives
    // 200, and any width under 8 gives 1.
    review.amount = std::max<std::uint32_t>(chapter->width / 4, 1);
    review.view_scroll = scroll_for_cut(review.cut_y, chapter->width);
    state.spacing_review = std::move(review);
    state.pressed_layer.reset();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
}

}  // namespace app::spacing_ui
