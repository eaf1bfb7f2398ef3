#pragma once

#include <string_view>

#include "app/appearance/color.hpp"
#include "app/motion/look.hpp"

namespace app::ui {

// A line of text in the interface font at `points`, as an item of the layout.
void label(std::string_view text, float points = 14.0f, appearance::Color color = motion::look::text);

// One line of text at `points`, cut with "…" at `width` (below 0: the
// region's width); hovering shows it whole.
void one_line_label(std::string_view text, float points, appearance::Color color, float width = -1.0f);

// The width left in the row for an item that gives way to `actions` points of
// items after it (their spacing included), so that those stay in view.
[[nodiscard]] float room_before(float actions);

// A heading in the look's heading size (22 points).
void heading(std::string_view text);

// Body text broken into lines at the region's width.
void wrapped_label(std::string_view text);

// Vertical space of `points`, on top of the item spacing.
void space(float points);

// A horizontal line across the region with 6 points of spacing: between
// groups of menu entries and between the parts of a form.
void separator();

}  // namespace app::ui
