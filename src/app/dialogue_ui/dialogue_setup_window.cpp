#include "app/dialogue_ui/dialogue_setup_window.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/motion/motion_button.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"

namespace app::dialogue_ui {

void dialogue_setup_window(DialogueSetup& setup, bool& close, bool& create, motion::MotionContext& context) {
    ImGui::Dummy({420.0f, 0.0f});
    ui::heading("Dialogue");
    for (std::size_t index = 0; index < setup.passages.size(); ++index) {
        dialogue::DialoguePassage& passage = setup.passages[index];
        ImGui::PushID(static_cast<int>(index));
        ImGui::Checkbox("##include", &passage.include);
        ImGui::SameLine();
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(passage.text.data(), passage.text.data() + passage.text.size());
        ImGui::PopTextWrapPos();
        ImGui::PopID();
    }
    if (setup.error) widgets::error_label(*setup.error);
    const bool any = std::ranges::any_of(setup.passages, &dialogue::DialoguePassage::include);
    if (motion::add_enabled_button(context, any, motion::motion_button("Create bubbles")).clicked) create = true;
    ImGui::SameLine();
    if (motion::show(motion::motion_button("Cancel"), context).clicked) close = true;
}

}  // namespace app::dialogue_ui
