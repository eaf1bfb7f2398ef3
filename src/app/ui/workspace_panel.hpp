#pragma once

namespace app::ui {

struct PanelLayout;

// The story workspaces' central panel: filled (32, 33, 36) with the same
// inner margin on every side. End it with ui::end_panel().
void begin_workspace_panel(PanelLayout& layout, float margin);

}  // namespace app::ui
