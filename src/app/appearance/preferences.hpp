#pragma once

#include "app/motion/motion_level.hpp"

namespace app::appearance {

// The settings in force, as the settings file keeps them.
struct Preferences {
    bool glass_enabled = true;
    float glass_strength = 0.65f;
    motion::MotionLevel motion = motion::MotionLevel::Lively;
    bool snap_enabled = true;
    bool snap_canvas = true;
    bool snap_objects = true;
    bool snap_spacing = true;
    float snap_threshold_px = 8.0f;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

}  // namespace app::appearance
