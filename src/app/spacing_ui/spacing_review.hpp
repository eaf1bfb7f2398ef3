#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "spacing/vertical_space.hpp"

namespace app::spacing_ui {

enum class SpacingMode : std::uint8_t { Insert = 0, Remove = 1 };

// What happens to objects that start above the cut and reach below it.
enum class CrossingMode : std::uint8_t { KeepPosition = 0, MoveWithLowerArtwork = 1 };

// The four settings a preview is computed from.
struct SpacingSettings {
    std::uint32_t cut_y = 0;
    std::uint32_t amount = 0;
    SpacingMode mode = SpacingMode::Insert;
    CrossingMode crossing = CrossingMode::KeepPosition;

    friend bool operator==(const SpacingSettings&, const SpacingSettings&) = default;
};

// The spacing review of one chapter: where to cut, how much space to insert
// or remove, and the changed copy of the chapter those settings give.
struct SpacingReview {
    std::optional<spacing::SpacingChange> preview;
    std::optional<std::string> error;  // why the last computation or apply failed
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint32_t cut_y = 0;   // chapter pixels
    std::uint32_t amount = 1;  // pixels
    SpacingMode mode = SpacingMode::Insert;
    CrossingMode crossing = CrossingMode::KeepPosition;
    std::optional<SpacingSettings> computed_for;  // none: never computed
    float view_scroll = 0.0f;                     // chapter y at the top of both previews
    bool include_locked = false;                  // locked layers may move with this change
    bool options_open = false;                    // the "Options" menu is open this frame
};

[[nodiscard]] inline SpacingSettings current_settings(const SpacingReview& review) {
    return {review.cut_y, review.amount, review.mode, review.crossing};
}

}  // namespace app::spacing_ui
