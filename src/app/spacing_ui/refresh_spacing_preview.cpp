/*
 * Builds the spacing request from a review and caches its result on the review, recomputing only
 * when the settings differ from those last computed.
 */
#include "app/spacing_ui/refresh_spacing_preview.hpp"

#include <utility>

namespace app::spacing_ui {

base::Result<spacing::SpacingChange> compute_spacing(const SpacingReview& review, const model::Chapter& chapter) {
    // The mode becomes the remove flag and the crossing choice becomes the move-with-lower-artwork
    // flag.
    const spacing::SpacingRequest request{review.cut_y, review.amount, review.mode == SpacingMode::Remove,
                                          review.crossing == CrossingMode::MoveWithLowerArtwork};
    return spacing::adjust_vertical_space(chapter, request);
}

void refresh_spacing_preview(SpacingReview& review, const model::Chapter& chapter) {
    const SpacingSettings settings = current_settings(review);
    // computed_for is set even when the computation fails, so failing settings are not retried
    // until one of them changes.
    if (review.computed_for == settings) return;
    review.computed_for = settings;
    base::Result<spacing::SpacingChange> change = compute_spacing(review, chapter);
    if (change) {
        review.preview = std::move(*change);
        review.error.reset();
    } else {
        review.preview.reset();
        review.error = change.error().message();
    }
}

}  // namespace app::spacing_ui
