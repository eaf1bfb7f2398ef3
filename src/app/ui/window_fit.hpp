#pragma once

#include <imgui.h>

#include <string_view>

namespace app::ui {

// The room kept between a floating window or menu and the edges of the display.
inline constexpr float display_margin = 8.0f;

// Begins a titled floating window as ImGui::Begin does (end it with
// ImGui::End): at least as wide as its title bar needs for the title and its
// close button, never larger than the display less the margin, and moved back
// inside the display when it would reach past an edge. Size limits the caller
// set for this window are kept within these.
bool begin_fitted_window(const char* title, bool* open, ImGuiWindowFlags flags);

// Limits the next window to the display less the margin, and moves a position
// set for it so that a window of its last size lies inside the display.
// Popups use it: a tall menu then scrolls instead of running off the screen.
void fit_next_window_to_display(ImGuiID id);

}  // namespace app::ui
