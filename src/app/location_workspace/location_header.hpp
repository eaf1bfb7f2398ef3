#pragma once

#include <string_view>

#include "app/context_ui/glass_menu.hpp"
#include "app/location_workspace/location_requests.hpp"
#include "model/story.hpp"

namespace app {
struct AppState;
}

namespace app::location_workspace {

// The right-aligned actions of the back row: "Copy prompt" (the location
// prompt with the view's angle text) and "•••" (the location's folder menu).
// The width the header's actions take.
[[nodiscard]] float location_header_width();

void location_header(AppState& state, const context_ui::MenuPaint& paint, const model::BackgroundLocation& location,
                     std::string_view location_angle, LocationRequests& requests);

}  // namespace app::location_workspace
