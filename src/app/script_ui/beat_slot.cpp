/*
 * Works out where the next added beat goes. It sits below the lowest beat bottom plus a gap, or
 * one gap from the top in an empty chapter. Its height is scaled to the chapter's width. The
 * result also carries the chapter height needed to hold the new beat.
 */
#include "app/script_ui/beat_slot.hpp"

#include <algorithm>
#include <cmath>

#include "app/script_ui/add_script_beat.hpp"

namespace app::script_ui {

namespace {

constexpr float gap_share = 0.125f;     // of the chapter's width, above and below the beat
constexpr float height_share = 0.875f;  // of the chapter's width
constexpr float min_slot_height = 300.0f;
constexpr float max_slot_height = 2800.0f;

}  // namespace

std::optional<BeatSlot> next_beat_slot(const model::Chapter& chapter) {
    if (chapter.panels.size() >= max_chapter_beats) return std::nullopt;
    const float width = static_cast<float>(chapter.width);
    const float chapter_height = static_cast<float>(chapter.height);
    const float gap = gap_share * width;
    // In an empty chapter the beat starts one gap down, but never below the chapter's last pixel
    // row.
    float y = std::min(gap, chapter_height - 1.0f);
    if (!chapter.panels.empty()) {
        float lowest = 0.0f;
        for (const model::Panel& beat : chapter.panels) lowest = std::max(lowest, beat.y + beat.height);
        y = gap + lowest;
    }
    // Example: a width of 800 gives a gap of 100 and a height of 700, which is inside the 300 to
    // 2800 range.
    const float height = std::clamp(height_share * width, min_slot_height, max_slot_height);
    const float need = std::ceil(gap + (height + y));
    // A non-finite total is refused in the same way as one past the height limit.
    if (!std::isfinite(need) || need > max_slot_chapter_height) return std::nullopt;
    // The chapter height only grows. need is clamped at zero before the cast, and the current
    // height is kept when it is larger.
    return BeatSlot{y, height, std::max(chapter.height, static_cast<std::uint32_t>(std::max(need, 0.0f)))};
}

}  // namespace app::script_ui
