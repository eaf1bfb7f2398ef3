#pragma once

#include <cstdint>

namespace app::motion {

// How much the interface animates; stored in the settings file as "off",
// "calm" and "lively".
enum class MotionLevel : std::uint8_t {
    Off = 0,
    Calm = 1,
    Lively = 2,
};

}  // namespace app::motion
