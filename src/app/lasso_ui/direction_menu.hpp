#pragma once

namespace app::lasso_ui {

// The Motion Blur's direction: follow the stroke, or a fixed angle in degrees
// (its slider shows only while the stroke is not followed).
void direction_menu(bool& follow_stroke, float& angle);

}  // namespace app::lasso_ui
