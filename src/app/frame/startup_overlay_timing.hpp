#pragma once

#include <cstdint>

#include "app/motion/motion_level.hpp"
#include "platform/input_record.hpp"

namespace app::frame {

enum class OverlayPhase : std::uint8_t {
    Gone,       // no overlay this frame
    Showing,    // shows at `opacity`; the frame's input is swallowed
    Dismissed,  // removed by this frame's input, which is swallowed
    Expired,    // removed because its time is up; input passes
};

struct OverlayStep {
    OverlayPhase phase = OverlayPhase::Gone;
    float opacity = 0.0f;
};

// A pointer press, Escape or Enter (any modifiers) dismisses the overlay.
[[nodiscard]] bool dismisses_overlay(const platform::InputRecord& input);

// The overlay's fate at `age_seconds` after it started.
[[nodiscard]] OverlayStep overlay_step(float age_seconds, motion::MotionLevel motion, bool dismissed);

}  // namespace app::frame
