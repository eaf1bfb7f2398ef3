#include "app/location_workspace/location_form.hpp"

#include "app/app_state.hpp"

namespace app::location_workspace {

// Draws the body of the open location tab: References gets the full state and requests, Details
// only the motion context, and Prompt the state without requests; any other tab value draws
// nothing.
void location_form(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, ImVec2 available,
                   model::BackgroundLocation& working, LocationViewState& view, LocationRequests& requests) {
    switch (view.tab) {
        case LocationTab::References: location_references(state, gui, paint, working, view, requests); return;
        case LocationTab::Details: location_details_row(paint.motion, available, working, view); return;
        case LocationTab::Prompt: location_prompt_tab(state, available, working, view); return;
    }
}

}  // namespace app::location_workspace
