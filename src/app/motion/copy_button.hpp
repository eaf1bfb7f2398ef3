#pragma once

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"
#include "app/ui_memory/ui_memory.hpp"

namespace app::motion {

// A button that reads "Copied" for 1.4 s after a click, keeping its width.
// `id_source` names it within the current region, for example
// ui_memory::key("copy_prompt", story_generation, record_id); equal sources
// in one region share one feedback. The caller copies its text when the
// response says clicked.
Response copy_prompt_button(MotionContext& context, ui_memory::Key id_source, bool primary);
Response copy_style_button(MotionContext& context, ui_memory::Key id_source, bool primary);
Response copy_path_button(MotionContext& context, ui_memory::Key id_source);

}  // namespace app::motion
