#pragma once

#include <cstdint>

#include "app/motion/motion_context.hpp"

namespace app::lasso_ui {

// The Magic Eraser's options row: "Tolerance" (0..255, a quarter per point
// dragged), "Connected", and a spinner while a selection job runs.
void magic_eraser_options(std::uint8_t& tolerance, bool& connected, bool job_running, motion::MotionContext& motion);

}  // namespace app::lasso_ui
