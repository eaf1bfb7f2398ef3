#pragma once

#include "app/context_ui/glass_menu.hpp"
#include "model/lettering.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// What the "…" menu asked for; carried out once the inspector has committed.
struct PresetMenuRequest {
    bool duplicate = false;
    bool remove = false;
};

// The name field over `preset_name_edit` and the "…" menu of the stored
// preset. A name that is not blank goes into `working` as typed; a blank one
// is never stored, and leaving the field brings the stored name back.
void preset_header_row(AppState& state, const context_ui::MenuPaint& paint, const model::BubblePreset& stored,
                       model::BubblePreset& working, PresetMenuRequest& request);

}  // namespace app::bubble_presets_ui
