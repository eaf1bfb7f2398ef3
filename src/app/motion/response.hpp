#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace app::motion {

// What a widget reports about its frame: where it is and what the pointer
// and the keyboard did to it. ImGui's "last item" is the widget too, so
// IsItemHovered and IsItemClicked(1) work after it.
struct Response {
    ImGuiID id = 0;
    ImRect rect{};
    bool visible = false;  // inside the clip rectangle, so painted this frame
    bool enabled = true;   // not inside a disabled region
    bool hovered = false;
    bool held = false;     // the pointer is held down on it
    bool clicked = false;  // a primary click that was not the end of a drag, or a keyboard press
    bool focused = false;  // holds the keyboard focus, shown as a ring
};

// True unless the current region is disabled (BeginDisabled).
[[nodiscard]] bool region_enabled();

// The id of the current region (the top of ImGui's id stack).
[[nodiscard]] ImGuiID region_id();

// Reserves `size` at the layout cursor and senses clicks and keyboard focus
// on it; with id 0 the item only reports hovering (labels, pictures).
// `text_baseline_y` aligns the row's text as ImGui::ItemSize does.
Response sense_item(ImGuiID id, ImVec2 size, float text_baseline_y = -1.0f);

}  // namespace app::motion
