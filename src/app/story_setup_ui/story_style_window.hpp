#pragma once

#include <cstdint>
#include <string>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/motion_context.hpp"

namespace app::story_setup_ui {

// The body of the "Story style" window over a copy of the story's visual
// style: the templates, the editor and the copy button.
void story_style_window(std::string& style, const context_ui::MenuPaint& paint, std::uint64_t story_generation,
                        std::string& status, float screen_height);

// The height of the style editor for the screen's height: within 180..320.
[[nodiscard]] float style_editor_height(float screen_height);

// "Copy style" in the accent look, disabled while the style is blank; true when clicked.
bool copy_style_prompt_button(bool style_not_blank, std::uint64_t story_generation, motion::MotionContext& context);

}  // namespace app::story_setup_ui
