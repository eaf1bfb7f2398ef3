/*
 * Commits a spacing review to the story: the change is checked for staleness, recomputed from the
 * chapter's current state, and swapped in after an undo step is recorded.
 */
#include "app/spacing_ui/apply_spacing.hpp"

#include <algorithm>
#include <utility>

#include "app/app_state.hpp"
#include "app/history/history.hpp"
#include "app/spacing_ui/refresh_spacing_preview.hpp"

namespace app::spacing_ui {

namespace {

// The canvas shows the cut this far below its top after the change.
constexpr std::uint32_t cut_margin = 160;

}  // namespace

base::Result<void> apply_spacing(AppState& state, const SpacingReview& review) {
    // Either generation moving on since open_spacing_review captured it means the review's cut and
    // preview may describe a different story.
    if (review.story_generation != state.story_generation || review.edit_generation != state.edit_generation) {
        return base::fail("This spacing preview is no longer current");
    }
    auto& chapters = state.story.chapters;
    const auto chapter = std::ranges::find(chapters, review.chapter_id, &model::Chapter::id);
    if (chapter == chapters.end()) return base::fail("This chapter is no longer in the story");
    // The change is recomputed rather than taken from review.preview, so what is applied always
    // matches the chapter as it now stands.
    base::Result<spacing::SpacingChange> change = compute_spacing(review, *chapter);
    if (!change) return std::unexpected(std::move(change).error());
    if (change->moved_locked > 0 && !review.include_locked) {
        return base::fail("Include the locked objects to apply this change");
    }

    const auto index = static_cast<std::size_t>(chapter - chapters.begin());
    // The undo step is recorded before the chapter is replaced, so undoing restores the old
    // chapter.
    history::record_undo_step(state);
    chapters[index] = std::move(change->chapter);
    state.active_chapter = index;
    state.selected_beat.reset();
    state.selected_layer.reset();
    state.selected_asset.reset();
    state.library_tab = LibraryTab::Chapters;
    // Example: a cut at 500 puts 340 at the top; a cut below 160 gives 0, which also avoids
    // unsigned wrap-around in the subtraction.
    state.canvas_view.pending_top = review.cut_y >= cut_margin ? static_cast<float>(review.cut_y - cut_margin) : 0.0f;
    state.dirty = true;
    // Bumping this makes the generation check above refuse any later apply of this same review.
    ++state.edit_generation;
    state.status = review.mode == SpacingMode::Insert ? "Space inserted" : "Space removed";
    return {};
}

}  // namespace app::spacing_ui
