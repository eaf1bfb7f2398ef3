/*
 * Adds a beat to the active chapter at a given y, keeps the chapter's beats sorted by y, selects
 * the new beat and marks the story edited.
 */
#include "app/script_ui/add_script_beat.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <compare>

#include "app/app_state.hpp"
#include "app/canvas/canvas_edits.hpp"

namespace app::script_ui {

namespace {

constexpr float max_new_beat_height = 1400.0f;

}  // namespace

void add_script_beat(AppState& state, float y) {
    model::Chapter* chapter = canvas::active_chapter(state);
    // Non-finite y, no active chapter or a full chapter leave the story untouched.
    if (!std::isfinite(y) || !chapter || chapter->panels.size() >= max_chapter_beats) return;
    const auto id = canvas::begin_adding(state);
    if (!id) return;
    const auto chapter_height = static_cast<float>(chapter->height);
    model::Panel beat;
    beat.id = *id;
    // Numbered by the count before the push: with 4 beats it reads "Beat 05".
    beat.title = fmt::format("Beat {:02}", chapter->panels.size() + 1);
    // Y stays inside the chapter; in a 1000-pixel chapter, y 1200 becomes 999 and the height below
    // is 1, while y 200 gives a height of 800.
    beat.y = std::clamp(y, 0.0f, std::max(chapter_height - 1.0f, 0.0f));
    beat.height = std::min(chapter_height - beat.y, max_new_beat_height);
    chapter->panels.push_back(std::move(beat));
    // Stable: the new beat follows the beats of equal y.
    std::ranges::stable_sort(chapter->panels, [](float a, float b) { return std::strong_order(a, b) < 0; },
                             &model::Panel::y);
    state.selected_beat = *id;
    canvas::mark_edited(state);
}

}  // namespace app::script_ui
