#pragma once

#include "app/motion/response.hpp"

namespace app::panels {

// A secondary click released over the widget; also while a context menu is
// open, so that a right click on another row moves the selection with the menu.
[[nodiscard]] bool secondary_clicked(const motion::Response& widget);

// The press of a secondary click over the widget, under the same rule: one
// frame before the release that opens the widget's context menu.
[[nodiscard]] bool secondary_pressed(const motion::Response& widget);

}  // namespace app::panels
