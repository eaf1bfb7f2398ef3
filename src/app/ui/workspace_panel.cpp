/*
 * Opens the layout's central panel with a fixed dark fill, no stroke and the one given margin on
 * all four sides; it is closed with end_panel.
 */
#include "app/ui/workspace_panel.hpp"

#include "app/ui/panel_layout.hpp"

namespace app::ui {

void begin_workspace_panel(PanelLayout& layout, float margin) {
    constexpr appearance::Color workspace_fill{32, 33, 36, 255};
    begin_panel(layout, {.id = "central",
                         .side = PanelSide::Central,
                         .fill = workspace_fill,
                         .stroke = {},
                         .margin_left = margin,
                         .margin_right = margin,
                         .margin_top = margin,
                         .margin_bottom = margin});
}

}  // namespace app::ui
