#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "app/appearance/color.hpp"
#include "app/context_ui/glass_menu.hpp"
#include "app/motion/response.hpp"

namespace app::context_ui {

// A button that opens a menu below itself (the top bar's "File" and
// "+ New", "Templates", "Notes"): a frameless label over a background painted
// with the animated button look, shown selected while its menu is open. The
// menu's `body` runs inside a glass menu surface while the menu is open.
// `label_color` defaults to the look's text colour, `label_points` to the
// button text size.
motion::Response menu_button(const MenuPaint& paint, std::string_view label,
                             std::optional<appearance::Color> label_color, const std::function<void()>& body,
                             std::optional<float> label_points = std::nullopt);

// The size the button takes for `label`.
[[nodiscard]] ImVec2 menu_button_size(std::string_view label, std::optional<float> label_points = std::nullopt);

}  // namespace app::context_ui
