#pragma once

#include <optional>

#include "app/bubble_presets_ui/preset_slider.hpp"
#include "model/lettering.hpp"

namespace app {
struct AppState;
}

namespace app::bubble_presets_ui {

// Writes the inspector's working copy of a preset back at the end of its
// frame, restyling every bubble linked to it. Each frame with a change is
// one undo step, except that the frames of one continuous drag of one slider
// share the step recorded when the drag began (`preset_edit_group`). While
// `preset_edit_break` holds, a dragged slider's change is thrown away.
void commit_preset_edit(AppState& state, model::BubblePreset working,
                        const std::optional<PresetSliderEvent>& event);

}  // namespace app::bubble_presets_ui
