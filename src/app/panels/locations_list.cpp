/*
 * Builds and draws the Locations tab: backgrounds grouped into one section per location plus
 * "Unsorted", filtered by the search text, each section a collapsing run of asset tiles.
 * filtered_location_sections regroups the backgrounds from the story every frame. locations_tab
 * draws the sections inside a scrolling child window. background_location_section turns the
 * header's events into the open location, the selection and the stored open state. A location that
 * has left the story is forgotten before anything is drawn, and location_choice_list reuses
 * location_sections for "Move to" menus.
 */
#include "app/panels/locations_list.hpp"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>

#include "app/app_state.hpp"
#include "app/panels/record_id.hpp"
#include "app/context_ui/context_menu.hpp"
#include "app/context_ui/location_folder_menu.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/import_images/import_files.hpp"
#include "app/library_search/library_search.hpp"
#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/motion/motion_button.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/asset_tile.hpp"
#include "app/panels/secondary_click.hpp"
#include "app/panels/section_header.hpp"
#include "app/ui/text_field.hpp"

namespace app::panels {

namespace {

constexpr float all_locations_height = 32.0f;
constexpr float location_header_height = 30.0f;
constexpr float min_header_width = 40.0f;
constexpr float header_gap = 2.0f;
constexpr float header_spacing = 4.0f;

// Scopes each section's widget ids so the headers and tiles of different sections never collide.
void push_key_id(SectionKey key) {
    push_record_id(key.value_or(0));  // ids start at 1: 0 is "Unsorted"
}

// When the open location's id is no longer in the story, it is dropped, so "All locations" becomes
// selected and no section header shows as selected.
void forget_vanished_location(AppState& state) {
    const auto& locations = state.story.locations;
    if (state.open_location &&
        std::ranges::find(locations, *state.open_location, &model::BackgroundLocation::id) == locations.end()) {
        state.open_location.reset();
    }
}

}  // namespace

std::vector<LocationSection> location_sections(const AppState& state) {
    std::vector<LocationSection> sections;
    for (const model::BackgroundLocation& location : state.story.locations) {
        sections.push_back({location.id, location.name});
    }
    sections.push_back({std::nullopt, "Unsorted"});
    return sections;
}

std::vector<SectionBackgrounds> filtered_location_sections(const AppState& state, std::string_view search) {
    // Maps each asset id to the location that lists it. If two locations list the same asset, the
    // later one in story order wins, because the assignment overwrites.
    std::map<std::uint64_t, std::uint64_t> holder;
    for (const model::BackgroundLocation& location : state.story.locations) {
        for (const std::uint64_t id : location.asset_ids) holder[id] = location.id;
    }
    // Only Background assets are grouped. A background that no location lists lands under the
    // empty key, which is "Unsorted".
    std::map<SectionKey, std::vector<const model::Asset*>> groups;
    for (const model::Asset& asset : state.story.assets) {
        if (asset.kind != model::AssetKind::Background) continue;
        const auto found = holder.find(asset.id);
        groups[found == holder.end() ? SectionKey{} : SectionKey{found->second}].push_back(&asset);
    }

    // The search is lowercased once here and shared by every name comparison below.
    const std::string needle = library_search::lowercase(search);
    std::vector<SectionBackgrounds> shown;
    for (LocationSection& section : location_sections(state)) {
        // operator[] inserts an empty group for a location with no backgrounds, so such a section
        // still appears with a count of 0.
        const std::vector<const model::Asset*>& group = groups[section.key];
        const bool name_matches = library_search::contains_lowercased(section.name, needle);
        // count is the whole group's size, so a header shows its total even while the search trims
        // its tiles.
        SectionBackgrounds entry{std::move(section), group.size(), {}};
        for (const model::Asset* asset : group) {
            if (name_matches || library_search::contains_lowercased(asset->name, needle)) {
                // shown holds copies made by clone_asset, not pointers into the story.
                entry.shown.push_back(model::clone_asset(*asset));
            }
        }
        // Only with a search is a section dropped, and only when neither its name nor any of its
        // backgrounds matches. For example, with "fo", "Forest" keeps all its backgrounds, "Town"
        // keeps only "fountain", and a "Town" without matches disappears.
        if (!needle.empty() && !name_matches && entry.shown.empty()) continue;
        shown.push_back(std::move(entry));
    }
    return shown;
}

ui_memory::Key location_section_key(std::uint64_t story_generation, SectionKey key) {
    const ui_memory::Key base = ui_memory::key("background_location", story_generation);
    // Locations are keyed by their id and "Unsorted" by a string child, so the two kinds of key
    // never meet.
    return key ? ui_memory::child(base, *key) : ui_memory::child(base, "unsorted");
}

bool location_section_open(const AppState& state, SectionKey key) {
    const bool* stored = ui_memory::find<bool>(state.ui_memory, location_section_key(state.story_generation, key));
    if (stored != nullptr) return *stored;
    // Without a stored state, "Unsorted" and the open location count as open.
    return !key || key == state.open_location;
}

void set_location_section_open(AppState& state, SectionKey key, bool open) {
    ui_memory::store(state.ui_memory, location_section_key(state.story_generation, key), open);
}

void locations_tab(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    forget_vanished_location(state);
    // "All locations" is selected exactly when no location is open. Clicking it also clears the
    // selected asset.
    if (motion::selectable_row(paint.motion, motion::row_list("all_locations"), "All locations", !state.open_location,
                               all_locations_height, icons::Icon::Locations)
            .clicked) {
        state.open_location.reset();
        state.selected_asset.reset();
    }
    locations_tab_header(state, paint);
    ui::text_field("background_search", state.search_text, {.hint = "Search backgrounds"});

    // A copy taken after the field has run, so the filter and the forced-open rule use the same
    // text for the rest of the frame.
    const std::string search = state.search_text;
    const std::vector<SectionBackgrounds> sections = filtered_location_sections(state, search);
    // The child fills the remaining space, so only the sections scroll while "All locations", the
    // header and the search field stay put.
    ImGui::BeginChild("background_locations", {0.0f, 0.0f}, false);
    for (const SectionBackgrounds& section : sections) {
        push_key_id(section.section.key);
        background_location_section(section, search, state, gui, paint);
        ImGui::PopID();
    }
    ImGui::EndChild();
}

void locations_tab_header(AppState& state, const context_ui::MenuPaint& paint) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {header_spacing, ImGui::GetStyle().ItemSpacing.y});
    if (state.open_location) {
        // The "+ Location" button shows only while a location is open. It opens the name dialog
        // with no key, which means a new location.
        if (motion::show(motion::motion_button("+ Location"), paint.motion).clicked) {
            location_workspace::open_location_name_dialog(state, std::nullopt);
        }
        ImGui::SameLine();
    }
    const bool imported = motion::show(motion::motion_button("+ Import"), paint.motion).clicked;
    if (ImGui::IsItemHovered()) {
        // The tooltip names the open location, or "Unsorted" when none is open or its id matches
        // no location.
        std::string target = "Unsorted";
        for (const model::BackgroundLocation& location : state.story.locations) {
            if (location.id == state.open_location) target = location.name;
        }
        ImGui::SetTooltip("%s", ("Add images to " + target).c_str());
    }
    ImGui::PopStyleVar();
    if (imported) import_images::import_images_dialog(state);
}

void background_location_section(const SectionBackgrounds& section, std::string_view search, AppState& state,
                                 platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    const SectionKey key = section.section.key;
    const SectionHeaderEvents events = location_section_header(location_section_open(state, key), key,
                                                               section.section.name, section.count, state, paint);
    // Read after the header: its menu's "Collapse" or "Expand" stores the state.
    bool open = location_section_open(state, key);
    // A click on the arrow flips the state. A click on the name selects the section, clears the
    // selected asset and opens the section.
    if (events.toggled) open = !open;
    if (events.clicked) {
        state.open_location = key;
        state.selected_asset.reset();
        open = true;
    }
    // Any search forces every shown section open, and that state is stored below, so these
    // sections stay open after the search is cleared.
    if (!search.empty()) open = true;
    // The state is stored every frame, so after its first drawing a section no longer falls back
    // to the default rule. A section closed that way stays closed even when it later becomes the
    // open location by a secondary click.
    set_location_section_open(state, key, open);
    if (open) {
        for (const model::Asset& asset : section.shown) asset_tile(state, gui, paint, asset);
    }
    // The rename dialog opens only after the section's tiles have been drawn.
    if (events.rename) location_workspace::open_location_name_dialog(state, key);
}

SectionHeaderEvents location_section_header(bool open, SectionKey key, std::string_view name, std::size_t count,
                                            AppState& state, const context_ui::MenuPaint& paint) {
    SectionHeaderEvents events;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0.0f, ImGui::GetStyle().ItemSpacing.y});
    events.toggled = collapse_toggle(ImGui::GetID("toggle"), open, location_header_height);
    ImGui::SameLine(0.0f, header_gap);
    ImGui::PopStyleVar();

    const float available = ImGui::GetContentRegionAvail().x;
    // Room for the "…" button is kept only for real locations. "Unsorted" has no menu.
    const float menu_width = key ? context_ui::menu_button_size("…").x + header_gap : 0.0f;
    // The name button keeps at least 40 points even in a narrow panel.
    const ImVec2 size{std::max(available - menu_width, min_header_width), location_header_height};
    const bool selected = state.open_location == key;
    const std::string label = fmt::format("{}  {}", name, count);
    const motion::Response header = header_button(paint.motion, ImGui::GetID("header"), label,
                                                  motion::text_points(motion::TextStyle::Button), size, selected);
    events.clicked = header.clicked;
    // A secondary click also makes this section the open location, without clearing the selected
    // asset or changing its open state.
    if (secondary_clicked(header)) state.open_location = key;
    context_ui::context_menu(state, paint, header, [&] { context_ui::location_folder_menu(state, paint.motion, key); });

    if (key) {
        ImGui::SameLine(0.0f, header_gap);
        const float top = ImGui::GetCursorPosY();
        // Centres the "…" button vertically in the 30-point header row.
        ImGui::SetCursorPosY(top + (location_header_height - context_ui::menu_button_size("…").y) * 0.5f);
        context_ui::menu_button(paint, "…", std::nullopt, [&] {
            // Only the flag is set here. The caller opens the dialog after the section is drawn.
            if (context_ui::menu_item(paint.motion, "Rename").clicked) events.rename = true;
        });
    }
    return events;
}

bool location_choice_list(const std::vector<LocationSection>& sections, SectionKey current, SectionKey& choice) {
    // The names are painted over label-less entries, so the entries take their
    // width: the menu sizes itself to its items.
    float widest = 0.0f;
    for (const LocationSection& section : sections) {
        // Every name is measured first, so all entries get the width of the widest.
        widest = std::max(widest, ImGui::CalcTextSize(section.name.data(), section.name.data() + section.name.size()).x);
    }
    bool chosen = false;
    for (const LocationSection& section : sections) {
        push_key_id(section.key);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // The entry whose key equals current is marked; for "Unsorted" both keys are empty.
        if (ImGui::Selectable("##entry", section.key == current, ImGuiSelectableFlags_None,
                              {widest, ImGui::GetTextLineHeight()})) {
            choice = section.key;
            chosen = true;
        }
        // The name is painted at the entry's top-left corner, over the selectable that was just
        // drawn.
        ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), section.name.data(),
                                            section.name.data() + section.name.size());
        ImGui::PopID();
    }
    return chosen;
}

}  // namespace app::panels
