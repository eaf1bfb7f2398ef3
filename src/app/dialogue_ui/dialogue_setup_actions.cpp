/*
 * Lays out the bottom row of the dialogue setup window. add_passage_button draws "+ Bubble", which
 * edits the passages directly, then calls dialogue_setup_actions. That function right-aligns
 * "Cancel" and the accent "Create" on the same line and reports their clicks only through
 * DialogueSetupFlags.
 */
#include "app/dialogue_ui/dialogue_setup_actions.hpp"

#include <imgui.h>

#include <algorithm>

#include "app/context_ui/menu_button.hpp"
#include "app/dialogue_ui/dialogue_setup_window.hpp"
#include "app/dialogue_ui/passage_count.hpp"
#include "app/motion/label_text.hpp"
#include "app/motion/look.hpp"
#include "app/motion/motion_button.hpp"

namespace app::dialogue_ui {

namespace {

const ImVec2 create_min_size{160.0f, 32.0f};

}  // namespace

void dialogue_setup_actions(const DialogueSetup& setup, bool preset_found, DialogueSetupFlags& flags,
                            motion::MotionContext& context) {
    const std::size_t counted = counted_passages(setup.passages);
    motion::MotionButton create = motion::motion_button(create_button_label(counted));
    create.fill = motion::look::accent;
    create.label.color = motion::look::text_on_accent;
    create.min_size = create_min_size;
    // Both widths are measured before drawing so the buttons can be placed back from the right
    // edge; Create is at least create_min_size wide even with a short label.
    const float create_width = std::max(context_ui::menu_button_size(create.label.text).x, create_min_size.x);
    const float cancel_width = context_ui::menu_button_size("Cancel").x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float right = ImGui::GetWindowContentRegionMax().x;

    // Cancel starts at the right edge less both widths and one item spacing, which puts Create's
    // end on the edge.
    ImGui::SameLine(right - create_width - spacing - cancel_width);
    if (motion::show(motion::motion_button("Cancel"), context).clicked) flags.cancel = true;
    ImGui::SameLine(right - create_width);
    // Create needs a preset that exists and at least one passage that counts.
    if (motion::add_enabled_button(context, preset_found && counted > 0, create).clicked) flags.create = true;
}

void add_passage_button(DialogueSetup& setup, bool preset_found, DialogueSetupFlags& flags,
                        motion::MotionContext& context) {
    const bool room = setup.passages.size() < dialogue::max_passages;
    if (motion::add_enabled_button(context, room, motion::motion_button("+ Bubble")).clicked) {
        // The new passage starts ticked. `focus` makes the next frame's passage list scroll to it
        // and focus its field, because the list was already drawn earlier in this frame.
        setup.passages.push_back({.text = {}, .include = true});
        setup.focus = setup.passages.size() - 1;
    }
    dialogue_setup_actions(setup, preset_found, flags, context);
}

}  // namespace app::dialogue_ui
