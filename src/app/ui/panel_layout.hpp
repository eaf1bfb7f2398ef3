#pragma once

#include <cstdint>
#include <string_view>

#include "app/appearance/color.hpp"
#include "app/ui/screen_rect.hpp"

struct ImGuiWindow;

namespace app::ui {

enum class PanelSide : std::uint8_t { Top, Bottom, Left, Right, Central };

struct PanelStroke {
    float width = 0.0f;
    appearance::Color color;
};

// One panel carved out of what the earlier panels of the frame left.
struct PanelSpec {
    std::string_view id;
    PanelSide side = PanelSide::Central;
    float size = 0.0f;  // height for Top/Bottom, width for Left/Right
    appearance::Color fill{41, 43, 47, 255};
    PanelStroke stroke;
    float margin_left = 0.0f;
    float margin_right = 0.0f;
    float margin_top = 0.0f;
    float margin_bottom = 0.0f;
};

// A side panel of the workspace: the panels' fill, a 1-point edge and the
// same margin on every side.
[[nodiscard]] PanelSpec side_panel(std::string_view id, PanelSide side, float width, float margin);

// The display rectangle still free in this frame; panels take from its edges
// in the order they are drawn.
struct PanelLayout {
    ScreenRect free;
};

// Starts a frame's carving from the whole display.
void begin_panel_layout(PanelLayout& layout, float display_width, float display_height);

// Opens the panel's window (draw its body, then call end_panel) and returns
// its rectangle; the rectangle is taken from the free space.
ScreenRect begin_panel(PanelLayout& layout, const PanelSpec& panel);
void end_panel();

// Whether the window is one of the frame's panels (or inside one): the
// background that floating windows, dialogs and menus lie above.
[[nodiscard]] bool is_panel_window(const ImGuiWindow& window);

[[nodiscard]] ScreenRect panel_rect_for(const ScreenRect& free, const PanelSpec& panel);

}  // namespace app::ui
