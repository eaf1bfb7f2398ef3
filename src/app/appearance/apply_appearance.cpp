#include "app/app_state.hpp"
#include "app/appearance/settings_file.hpp"
#include "app/appearance/surface_style.hpp"
#include "app/motion/motion_level.hpp"

namespace app::appearance {

// ImGui has no global animation time; each animated widget takes its
// durations from the motion level stored here.
void apply_appearance(AppState& state) {
    set_surface_style(state.ui_memory, SurfaceStyle{state.glass_renderer, state.preferences.glass_strength,
                                                    state.preferences.glass_enabled});
    motion::set_motion_level(state.ui_memory, state.preferences.motion);
}

}  // namespace app::appearance
