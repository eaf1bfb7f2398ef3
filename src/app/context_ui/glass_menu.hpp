#pragma once

#include <imgui.h>

#include <functional>

#include "app/glass/glass_shape.hpp"
#include "app/motion/motion_context.hpp"

namespace app::context_ui {

// What a menu paints with: the widgets' context (their memory also holds the
// surface style) and the frame's store of glass paint data.
struct MenuPaint {
    motion::MotionContext& motion;
    glass::GlassArena& arena;
};

// The opener's side of a menu: begins the popup `popup_id` when it is open.
// While glass is on the popup's own fill and border are transparent, so the
// glass surface shows instead. The menu stays inside the display (a menu
// taller than it scrolls). Call end_menu_popup() only when it returned true.
bool begin_menu_popup(const MenuPaint& paint, ImGuiID popup_id);
void end_menu_popup();

// Runs `body` inside a glass panel that covers what the body drew, grown by
// the menu margin. With glass off (or no style yet) the body runs alone in the
// toolkit's plain frame. A menu button passes its open flag, which is set.
void glass_menu_surface(const MenuPaint& paint, bool* menu_open, const std::function<void()>& body);

}  // namespace app::context_ui
