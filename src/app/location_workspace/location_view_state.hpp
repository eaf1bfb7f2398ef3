#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui_memory/ui_memory.hpp"

namespace app {
struct AppState;
}

namespace app::location_workspace {

enum class LocationTab : std::uint64_t { References = 0, Details = 1, Prompt = 2 };

// What the view of one location remembers while its story stays open; never
// saved.
struct LocationViewState {
    std::optional<std::uint64_t> selected_image;
    std::string location_angle;  // the View text of the location prompt
    LocationTab tab = LocationTab::References;
    std::uint64_t details_field = 0;  // which profile text the Details tab edits

    friend bool operator==(const LocationViewState&, const LocationViewState&) = default;
};

// Kept under ("location_view", story generation, location id), so every
// location of every opened story has its own.
[[nodiscard]] ui_memory::Key location_view_key(std::uint64_t story_generation, std::uint64_t location_id);
[[nodiscard]] LocationViewState load_location_view(const AppState& state, std::uint64_t location_id);
void store_location_view(AppState& state, std::uint64_t location_id, LocationViewState view);

}  // namespace app::location_workspace
