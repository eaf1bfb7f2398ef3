#pragma once

#include "app/characters_ui/character_camera.hpp"
#include "app/motion/motion_context.hpp"
#include "model/asset.hpp"

namespace app::characters_ui {

// The body of the "camera_dialog" modal for a copy of the character: the
// camera's angles and framing; "Done" sets `close`.
void camera_dialog(const model::Asset& character, CharacterCamera& camera, bool& close, motion::MotionContext& context);

}  // namespace app::characters_ui
