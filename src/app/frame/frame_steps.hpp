#pragma once

#include <optional>

#include "app/appearance/preferences.hpp"
#include "geometry/snap.hpp"
#include "platform/application_hooks.hpp"

namespace app {
struct AppState;
}

namespace app::frame {

// Closes open menus when the context they were opened in changed since the
// previous frame, then remembers the current context.
void check_menu_context(AppState& state);

// Ends a bubble-preset edit group once the continuing edit it belongs to has
// stopped. `button_held` is the primary pointer button, `focused` the window.
void end_preset_edit_group(AppState& state, bool button_held, bool focused);

// Copies the canvas's snapping settings into the preferences; true when the
// preferences changed.
bool sync_snap_preferences(appearance::Preferences& preferences, const geometry::SnapSettings& snap);

// Asks for another frame while a window drawn in this one is new or still
// fitting its size: such a window is measured hidden before it shows, and a
// window that opens without input (a job's failure notice) must not wait for
// the next pointer move to appear.
void settle_new_windows(platform::GuiContext& gui);

// Acts on what the text fields reported in this frame: a paste that a
// field's limit cut says so on the status line, and a selection dragged past
// a field's edge gets the frames that scroll it on.
void take_text_field_events(AppState& state, platform::GuiContext& gui);

}  // namespace app::frame
