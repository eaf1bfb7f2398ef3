#pragma once

#include <span>

#include "app/dialogue_ui/dialogue_setup.hpp"
#include "app/motion/motion_context.hpp"
#include "model/story.hpp"

namespace app::dialogue_ui {

// What the user did in one frame of the window.
struct DialogueSetupFlags {
    bool edited = false;  // a passage, a tick or the preset changed
    bool create = false;  // "Create" was clicked
    bool cancel = false;  // "Cancel" was clicked
};

// The width of the window's body on a screen `screen_width` points wide.
[[nodiscard]] float dialogue_setup_width(float screen_width);

// The body of the "dialogue_setup" modal: the preset, the passages to letter
// (each ticked or not, editable, more added with "+ Bubble"), the last
// refusal, "Create" and "Cancel". An edit in this frame clears the refusal.
void dialogue_setup_window(DialogueSetup& setup, std::span<const model::BubblePreset> presets,
                           DialogueSetupFlags& flags, motion::MotionContext& context);

}  // namespace app::dialogue_ui
