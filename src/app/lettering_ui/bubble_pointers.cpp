/*
 * Manages the pointers of a speech-bubble style, where index 0 is the main tail and index i is
 * extra_tails[i - 1]. add_pointer picks a free preset tip and reuses disabled slots before it
 * grows the list. remove_pointer shifts the extras down, so the indices after a removed pointer
 * change.
 */
#include "app/lettering_ui/bubble_pointers.hpp"

#include <algorithm>
#include <array>

namespace app::lettering_ui {

namespace {

// Preset tips, tried in this order for a new pointer; when all eight are taken, the first one is
// used again.
constexpr std::array<model::Point, 8> standard_tips{{
    {0.7f, 1.5f}, {-0.35f, 0.65f}, {1.35f, 0.65f}, {0.35f, -0.45f},
    {0.2f, 1.6f}, {0.8f, -0.6f}, {-0.5f, 0.2f}, {1.5f, 0.2f},
}};

}  // namespace

std::vector<std::uint64_t> listed_pointers(const model::TextStyle& style) {
    std::vector<std::uint64_t> listed;
    // Disabled tails are skipped, so the result can have gaps: with the main tail off and one
    // extra on, it is {1}.
    for (std::size_t i = 0; i < style.tail_count(); ++i) {
        if (style.tail_at(i)->enabled) listed.push_back(i);
    }
    return listed;
}

std::optional<std::uint64_t> add_pointer(model::TextStyle& style) {
    // Only enabled pointers count toward the cap.
    if (listed_pointers(style).size() >= max_pointers) return std::nullopt;
    const auto taken = [&](model::Point tip) {
        return std::ranges::any_of(style.tails(), [&](const model::BubbleTail& t) { return t.enabled && t.tip == tip; });
    };
    const auto free_tip = std::ranges::find_if(standard_tips, [&](model::Point tip) { return !taken(tip); });
    const model::BubbleTail fresh{true, free_tip != standard_tips.end() ? *free_tip : standard_tips.front(),
                                  style.tail.width, style.tail.bend};
    if (!style.tail.enabled) {
        style.tail = fresh;
        return 0;
    }
    // Reuses the first disabled extra: with extras {on, off}, the second slot is filled and 2 is
    // returned.
    const auto off = std::ranges::find(style.extra_tails, false, &model::BubbleTail::enabled);
    if (off != style.extra_tails.end()) {
        *off = fresh;
        return static_cast<std::uint64_t>(off - style.extra_tails.begin()) + 1;
    }
    // Once model::max_extra_tails is reached, no slot is added even below max_pointers.
    if (style.extra_tails.size() >= model::max_extra_tails) return std::nullopt;
    style.extra_tails.push_back(fresh);
    // The new extra's index is its position plus one, which equals the new size.
    return style.extra_tails.size();
}

void remove_pointer(model::TextStyle& style, std::uint64_t index) {
    if (index == 0) {
        if (style.extra_tails.empty()) {
            style.tail.enabled = false;
            return;
        }
        // The first extra becomes the main tail with all its fields, and every later extra moves
        // down one index.
        style.tail = style.extra_tails.front();
        style.extra_tails.erase(style.extra_tails.begin());
        return;
    }
    // Indices past the last extra are ignored.
    if (index <= style.extra_tails.size()) {
        style.extra_tails.erase(style.extra_tails.begin() + static_cast<std::ptrdiff_t>(index - 1));
    }
}

}  // namespace app::lettering_ui
