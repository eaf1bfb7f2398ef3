#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// The profile texts accept at most this many characters, the angle text this many.
inline constexpr std::size_t max_location_text_chars = 16'000;
inline constexpr std::size_t max_location_angle_chars = 1'024;

// The camera views the angle picker offers.
inline constexpr std::string_view location_angles[] = {
    "Establishing shot", "Eye level", "Low angle", "High angle", "Reverse angle", "Bird’s-eye view", "Interior",
    "Exterior"};

// The body of the open tab, `available` being the frame's inner size.
void location_form(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint, ImVec2 available,
                   model::BackgroundLocation& working, LocationViewState& view, LocationRequests& requests);

// References tab: the actions row and the images of the location.
void location_references(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         const model::BackgroundLocation& location, LocationViewState& view,
                         LocationRequests& requests);
void location_image_actions(AppState& state, motion::MotionContext& motion, const model::BackgroundLocation& location,
                            const LocationViewState& view, LocationRequests& requests);
// One image card at `rect` (screen points) of the references grid.
void location_image_card(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint,
                         std::uint64_t asset_id, const ImRect& rect, LocationViewState& view);

// Details tab: the column of field buttons and the chosen profile text.
struct LocationDetailField {
    const char* label;  // also the field's hint
    std::string model::LocationProfile::*text;
};
[[nodiscard]] std::span<const LocationDetailField> location_detail_fields();
void location_details_row(motion::MotionContext& motion, ImVec2 available, model::BackgroundLocation& working,
                          LocationViewState& view);
void location_field_selector(motion::MotionContext& motion, std::uint64_t& details_field);
void location_text_field(std::string& text, const char* hint, ImVec2 size);

// Prompt tab: the angle picker, the instructions and the composed prompt.
void location_prompt_tab(const AppState& state, ImVec2 available, model::BackgroundLocation& working,
                         LocationViewState& view);
void location_angle_picker(std::string& location_angle);
// The presets as rows, the one equal to the text selected; a click on
// another row sets the text to it.
void location_angle_options(std::string& location_angle);
void location_prompt_preview(const model::Story& story, const model::BackgroundLocation& location,
                             std::string_view location_angle);

}  // namespace app::location_workspace
