#pragma once

#include <cstdint>
#include <string>

#include "app/characters_ui/character_camera.hpp"
#include "app/motion/motion_context.hpp"
#include "characters/character_prompt.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::characters_ui {

// Opens the camera dialog for the character with the camera remembered for
// it in this story, or the default camera.
void open_camera_dialog(AppState& state, std::uint64_t character_id);

// The body of the "camera_dialog" modal, 360 points wide, on a copy of the
// character: the orbit preview with its rings, the readouts, framing and
// view buttons, exact angles and "Copy prompt", which copies the
// character's prompt with the camera paragraph and sets `status`. "Done"
// sets `close`. Edits nothing of the story.
void camera_dialog(bool& close, CharacterCamera& camera, motion::MotionContext& context, const model::Story& story,
                   const model::Asset& character, characters::CharacterPromptKind prompt_kind, const std::string& scene,
                   std::string& status);

// The dialog's rows, top to bottom after the header.
void camera_angle_section(CharacterCamera& camera, motion::MotionContext& context);
void camera_angle_buttons(bool& close, CharacterCamera& camera, motion::MotionContext& context);
void camera_angle_readout(const CharacterCamera& camera);
void camera_framing_buttons(CharacterCamera& camera, motion::MotionContext& context);
void camera_view_buttons(CharacterCamera& camera, motion::MotionContext& context);
void camera_angle_sliders(CharacterCamera& camera);

}  // namespace app::characters_ui
