#pragma once

#include "app/spacing_ui/spacing_review.hpp"

namespace app::spacing_ui {

// The spacing review's choice for objects that cross the cut: keep their
// position, or move with the artwork below the cut.
void crossing_objects_menu(CrossingMode& crossing);

}  // namespace app::spacing_ui
