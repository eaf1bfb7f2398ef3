#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app {
struct AppState;
}

namespace app::panels {

// The chapter canvas height the field allows, the model's own range.
inline constexpr std::uint32_t min_canvas_height = 64;
inline constexpr std::uint32_t max_canvas_height = 200'000;

// "Canvas height" and its drag value (100 per point of pointer movement).
// A stored height outside the range is shown as it is; only the user's own
// change writes a value, kept within the range. True when the user changed it.
bool canvas_height_field(std::uint32_t& height);

// The chapter section of the inspector for the active chapter: its name,
// size, canvas height and "Spacing…".
void chapter_section(AppState& state, motion::MotionContext& motion);

}  // namespace app::panels
