#pragma once

#include <cstdint>

#include "app/context_ui/glass_menu.hpp"
#include "app/location_workspace/location_requests.hpp"
#include "app/location_workspace/location_view_state.hpp"
#include "model/story.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::location_workspace {

// The open location: the back row, the tabs and the open tab's form over a
// working copy of the location, which is written back with one undo step in
// a frame in which it changed.
void location_view(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                   std::uint64_t location_id);

// "‹ Locations", the location's name and, at the right, the header actions.
void location_back_row(AppState& state, const context_ui::MenuPaint& paint, const model::BackgroundLocation& location,
                       const LocationViewState& view, LocationRequests& requests);

// "References", "Details" and "Prompt".
void location_tab_row(motion::MotionContext& motion, LocationViewState& view);

// Writes the working copy back when it differs from the unedited one: one
// undo step, the story marked edited. False when nothing changed.
bool commit_location(AppState& state, const model::BackgroundLocation& working,
                     const model::BackgroundLocation& unedited);

}  // namespace app::location_workspace
