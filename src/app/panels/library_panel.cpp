/*
 * Draws the left library panel: the tab rows and "Settings" as one selectable list, then the open
 * tab's list unless the settings page is open. open_library_tab is the single place that switches
 * tabs, and it resets the selection and the search along the way. show_library_panel opens the
 * side panel, builds this frame's motion context and hands it, with the glass arena, to
 * library_panel.
 */
#include "app/panels/library_panel.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/motion/selectable_row.hpp"
#include "app/panels/chapter_list.hpp"
#include "app/panels/character_list.hpp"
#include "app/panels/image_list.hpp"
#include "app/panels/locations_list.hpp"
#include "app/panels/preset_list.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/panel_layout.hpp"
#include "app/ui/text_labels.hpp"

namespace app::panels {

namespace {

constexpr float library_row_height = 34.0f;
constexpr float item_spacing_y = 4.0f;
constexpr float library_panel_margin = 10.0f;

// The tabs and "Settings" make one list: one of them is selected.
void tab_list(AppState& state, motion::MotionContext& motion) {
    const ui_memory::Key list = motion::row_list("library_tabs");
    for (const LibraryTabRow& row : library_tab_rows) {
        // A tab counts as selected only while settings is closed, so a tab row and "Settings" are
        // never marked at the same time.
        const bool selected = !state.settings_open && state.library_tab == row.tab;
        if (motion::selectable_row(motion, list, row.label, selected, library_row_height, row.icon).clicked) {
            open_library_tab(state, row.tab);
        }
    }
    ui::space(item_spacing_y);
    ui::separator();
    if (motion::selectable_row(motion, list, "Settings", state.settings_open, library_row_height, icons::Icon::Settings)
            .clicked) {
        // This only opens the page. Leaving it again goes through open_library_tab, which clears
        // settings_open.
        state.settings_open = true;
    }
    // The hover check applies to the last item drawn, which is the Settings row.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", "Settings · Ctrl+,");
    ui::separator();
}

void open_tab_list(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    switch (state.library_tab) {
        case LibraryTab::Chapters: chapters_tab(state, paint); return;
        case LibraryTab::Bubbles: bubbles_tab(state, paint); return;
        case LibraryTab::Characters: characters_tab(state, paint.motion); return;
        case LibraryTab::Locations: locations_tab(state, gui, paint); return;
        // Groups and Timeline show no list below the tabs.
        case LibraryTab::Groups:
        case LibraryTab::Timeline: return;
        case LibraryTab::Images: images_tab(state, gui, paint); return;
    }
}

}  // namespace

void open_library_tab(AppState& state, LibraryTab tab) {
    // The open location is reset only when Locations is entered from another tab, so clicking
    // Locations again keeps the location it shows. The asset selection and search are cleared in
    // either case.
    if (tab == LibraryTab::Locations && state.library_tab != LibraryTab::Locations) state.open_location.reset();
    state.library_tab = tab;
    state.settings_open = false;
    state.selected_asset.reset();
    state.search_text.clear();
}

void show_library_panel(AppState& state, platform::GuiContext& gui) {
    ui::begin_panel(state.panel_layout,
                    ui::side_panel("library", ui::PanelSide::Left, library_panel_width, library_panel_margin));
    motion::MotionContext motion = ui::frame_motion(state, gui);
    library_panel(state, gui, context_ui::MenuPaint{motion, state.glass_arena});
    ui::end_panel();
}

void library_panel(AppState& state, platform::GuiContext& gui, const context_ui::MenuPaint& paint) {
    // The 4-point vertical spacing applies to everything in the panel, the open tab's list
    // included, until the pop at the end.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, item_spacing_y});
    tab_list(state, paint.motion);
    if (!state.settings_open) {
        ui::space(item_spacing_y);
        open_tab_list(state, gui, paint);
    }
    ImGui::PopStyleVar();
}

}  // namespace app::panels
