/*
 * Reads and writes the interface's motion level in the widgets' memory under one fixed key; a read
 * gives Lively whenever nothing has been stored there.
 */
#include "app/motion/motion_level.hpp"

namespace app::motion {

namespace {

const ui_memory::Key motion_level_key = ui_memory::key("inkvale_motion");

}  // namespace

MotionLevel motion_level(const ui_memory::UiMemory& memory) {
    const MotionLevel* stored = ui_memory::find<MotionLevel>(memory, motion_level_key);
    return stored ? *stored : MotionLevel::Lively;
}

void set_motion_level(ui_memory::UiMemory& memory, MotionLevel level) {
    ui_memory::store(memory, motion_level_key, level);
}

}  // namespace app::motion
