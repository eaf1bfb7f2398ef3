#pragma once

#include <cstdint>

#include "app/ui_memory/ui_memory.hpp"

namespace app::motion {

// How much the interface animates; stored in the settings file as "off",
// "calm" and "lively".
enum class MotionLevel : std::uint8_t {
    Off = 0,
    Calm = 1,
    Lively = 2,
};

// The level the widgets animate with, kept in the widgets' memory under
// "inkvale_motion"; Lively until a level is stored.
[[nodiscard]] MotionLevel motion_level(const ui_memory::UiMemory& memory);
void set_motion_level(ui_memory::UiMemory& memory, MotionLevel level);

}  // namespace app::motion
