#pragma once

namespace platform {

// Whether Dear ImGui is still fitting the frame's windows or tables to their
// content. A window shown for the first time or sized to its content, and the
// columns of a new table, settle over a few frames, and a screen left on one
// of those frames shows them half laid out. Call after ImGui::Render.
[[nodiscard]] bool imgui_layout_settling();

}  // namespace platform
