#include "app/snippet_ui/snippet_picker_window.hpp"

#include <imgui.h>

#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"

namespace app::snippet_ui {

void snippet_picker_window(SnippetEditor& editor, bool&, bool& close, motion::MotionContext& context) {
    ImGui::Dummy({320.0f, 0.0f});
    ui::heading(editor.kind == SnippetKind::Character ? "Character snippet" : "Background snippet");
    if (editor.error) widgets::error_label(*editor.error);
    if (motion::show(motion::motion_button("Close"), context).clicked) close = true;
}

}  // namespace app::snippet_ui
