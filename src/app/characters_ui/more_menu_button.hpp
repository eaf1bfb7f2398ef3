#pragma once

#include <functional>
#include <string_view>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/response.hpp"

namespace app::characters_ui {

// The frameless "•••" button of the sheet's rows, shown selected while its
// menu is open; `body` runs inside a glass menu surface. `id` keeps the
// buttons of one sheet apart.
motion::Response more_menu_button(const context_ui::MenuPaint& paint, std::string_view id,
                                  const std::function<void()>& body);

}  // namespace app::characters_ui
