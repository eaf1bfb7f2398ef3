#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/context_ui/glass_menu.hpp"
#include "app/ui_memory/ui_memory.hpp"
#include "model/asset.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::panels {

// A section of the Locations list: a location's id, or none for "Unsorted".
using SectionKey = std::optional<std::uint64_t>;

struct LocationSection {
    SectionKey key;
    std::string name;
};

// Every location in story order, then "Unsorted".
[[nodiscard]] std::vector<LocationSection> location_sections(const AppState& state);

// One section as the list shows it: every background of its key in story
// order, and those the search lets through.
struct SectionBackgrounds {
    LocationSection section;
    std::size_t count = 0;  // all of the section's backgrounds
    std::vector<model::Asset> shown;
};

// The sections the list shows for the (not yet lowercased) search text: all
// of them without a search; with one, those whose name matches (with all
// their backgrounds) or that hold a matching background (with those only).
[[nodiscard]] std::vector<SectionBackgrounds> filtered_location_sections(const AppState& state,
                                                                         std::string_view search);

// A section's open state, kept per story under ("background_location",
// story generation, key). Without a stored state a section counts as open
// for "Unsorted" and for the open location, closed otherwise; the list and
// the folder menu both read it this way.
[[nodiscard]] ui_memory::Key location_section_key(std::uint64_t story_generation, SectionKey key);
[[nodiscard]] bool location_section_open(const AppState& state, SectionKey key);
void set_location_section_open(AppState& state, SectionKey key, bool open);

// The Locations tab's list: "All locations", the header, the search field
// and one collapsing section per location and for "Unsorted".
void locations_tab(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint);

// "+ Location" (while a location is open) and "+ Import".
void locations_tab_header(AppState& state, const context_ui::MenuPaint& paint);

// One collapsing section: its header and its backgrounds as asset tiles.
void background_location_section(const SectionBackgrounds& section, std::string_view search, AppState& state,
                                 platform::GuiContext& gui, const context_ui::MenuPaint& paint);

struct SectionHeaderEvents {
    bool clicked = false;
    bool toggled = false;
    bool rename = false;
};

// The header row: the collapse arrow, the name with the count (the folder
// menu on a secondary click) and, for a location, the "…" menu with "Rename".
SectionHeaderEvents location_section_header(bool open, SectionKey key, std::string_view name, std::size_t count,
                                            AppState& state, const context_ui::MenuPaint& paint);

// The entries of a "Move to" menu: one per section, the current one marked;
// a click writes the chosen key and closes the menu. True when one was chosen.
bool location_choice_list(const std::vector<LocationSection>& sections, SectionKey current, SectionKey& choice);

}  // namespace app::panels
