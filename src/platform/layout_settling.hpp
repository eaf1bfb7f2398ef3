#pragma once

struct ImGuiWindow;

namespace platform {

// Whether Dear ImGui is still fitting the frame's windows or tables to their
// content. A window shown for the first time or sized to its content, and the
// columns of a new table, settle over a few frames, and a screen left on one
// of those frames shows them half laid out. Call after ImGui::Render.
[[nodiscard]] bool imgui_layout_settling();

// Whether one window is still being fitted to its content. A window hidden
// for another reason (a child scrolled or clipped out of sight, or inside
// such a child) stays hidden for as long as that lasts, which is not layout.
[[nodiscard]] bool imgui_window_settling(const ImGuiWindow& window);

}  // namespace platform
