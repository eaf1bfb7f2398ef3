#pragma once

namespace app::spacing_ui {

// The spacing review's choice for objects that cross the cut: keep their
// position, or move with the artwork below the cut.
void crossing_objects_menu(bool& move_with_lower_artwork);

}  // namespace app::spacing_ui
