#include "app/spacing_ui/open_spacing_review.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/app_state.hpp"

namespace app::spacing_ui {

void open_spacing_review(AppState& state, std::uint64_t chapter_id, float y) {
    const auto& chapters = state.story.chapters;
    const auto chapter = std::ranges::find(chapters, chapter_id, &model::Chapter::id);
    if (chapter == chapters.end()) return;
    const float height = static_cast<float>(chapter->height);
    const float cut = std::isfinite(y) ? std::round(std::clamp(y, 0.0f, height)) : 0.0f;
    SpacingReview review;
    review.chapter_id = chapter_id;
    review.story_generation = state.story_generation;
    review.edit_generation = state.edit_generation;
    review.y = cut;
    state.spacing_review = std::move(review);
    state.pressed_layer.reset();
    state.pointer_drag.reset();
    state.resize_drag.reset();
    state.move_drag.reset();
    state.snap_guides.clear();
}

}  // namespace app::spacing_ui
