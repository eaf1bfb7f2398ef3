/*
 * Reports whether any dialog, modal form, frame window, error notice or reader is open, by testing
 * each for presence.
 */
#include "app/frame/is_busy.hpp"

#include "app/app_state.hpp"

namespace app {

bool is_busy(const AppState& state) {
    return state.dialog || state.character_camera || state.snippet_editor || state.story_setup ||
           state.location_name_dialog || state.dialogue_setup || state.spacing_review || state.export_window_open ||
           state.style_window_open || state.error_message || state.reader;
}

}  // namespace app
