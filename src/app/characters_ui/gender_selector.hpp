#pragma once

#include <optional>

#include "app/motion/motion_context.hpp"
#include "model/asset.hpp"

namespace app::characters_ui {

// "Gender" with the buttons "Female" and "Male", the chosen one selected; a
// click chooses it. There is no way back to no gender.
void gender_selector(motion::MotionContext& motion, std::optional<model::Gender>& gender);

}  // namespace app::characters_ui
