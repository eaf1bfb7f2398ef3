#pragma once

#include <imgui.h>

#include <functional>
#include <optional>

#include "app/context_ui/glass_menu.hpp"
#include "app/motion/response.hpp"

namespace app {
struct AppState;
}

namespace app::context_ui {

// Notes that the widget has a context menu of its own this frame, so the
// blank-area menu stays away from it. Every frame, right after attaching the menu.
void register_context_menu_owner(AppState& state, const motion::Response& owner);

// Attaches a context menu to the widget: registers it as an owner, opens the
// menu at the pointer on a secondary click on it, and runs `body` inside a
// glass menu surface while it is open. The menu is remembered with the
// widget (its popup id is the widget's id).
void context_menu(AppState& state, const MenuPaint& paint, const motion::Response& owner,
                  const std::function<void()>& body);

// Whether a context menu (or any menu) is open, and closing it.
[[nodiscard]] bool context_menu_open();
void close_context_menu();

// Escape closes the open menu and is spent on it, so a dialog under the menu
// stays open.
void close_menu_on_escape();

// The widget whose context menu is open, if one is.
[[nodiscard]] std::optional<ImGuiID> open_context_menu_owner();

}  // namespace app::context_ui
