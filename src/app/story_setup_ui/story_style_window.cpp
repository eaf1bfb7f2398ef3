/*
 * Draws the story style window's body. The templates menu and the editor both write the caller's
 * style string, and the copy button puts that string on the clipboard and reports it in status.
 */
#include "app/story_setup_ui/story_style_window.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/motion/copy_button.hpp"
#include "app/story_setup_ui/sized_text_editor.hpp"
#include "app/story_setup_ui/style_templates.hpp"
#include "base/trim.hpp"

namespace app::story_setup_ui {

// For example, a 700 screen gives 320 (the cap), a 400 screen gives 180 (raised from 140), and a
// 500 screen gives 240.
float style_editor_height(float screen_height) { return std::clamp(screen_height - 260.0f, 180.0f, 320.0f); }

bool copy_style_prompt_button(bool style_not_blank, std::uint64_t story_generation, motion::MotionContext& context) {
    ImGui::BeginDisabled(!style_not_blank);
    const bool clicked =
        motion::copy_style_button(context, ui_memory::key("copy_style_prompt", story_generation), true).clicked;
    ImGui::EndDisabled();
    // The click is also checked against style_not_blank, not only disabled in looks.
    return clicked && style_not_blank;
}

void story_style_window(std::string& style, const context_ui::MenuPaint& paint, std::uint64_t story_generation,
                        std::string& status, float screen_height) {
    templates_button(paint, style);
    sized_text_editor("story_style_text", style, style_editor_height(screen_height),
                      "Linework, palette, lighting, mood…");
    if (copy_style_prompt_button(!base::is_blank(style), story_generation, paint.motion)) {
        ImGui::SetClipboardText(style.c_str());
        status = "Style copied";
    }
}

}  // namespace app::story_setup_ui
