/*
 * Fills the File and + New menus of the top bar. Each entry acts only when clicked: file actions
 * go through story file requests or saving, and the New entries open a naming dialog, start a
 * group or preset, or switch the library to Locations. Entries bound by the story's limits are
 * disabled at the limit and give the reason on hover.
 */
#include "app/panels/top_bar_menus.hpp"

#include <imgui.h>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/ui/text_labels.hpp"
#include "app/groups_ui/new_group.hpp"
#include "app/location_workspace/open_location_name_dialog.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/recovery_ui/recovery_schedule.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/story_file/save_story.hpp"

namespace app::panels {

using context_ui::menu_item;

void limit_hover_text(bool enabled, std::string_view text) {
    // The AllowWhenDisabled flag is needed because a disabled item does not report hover
    // otherwise.
    if (!enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        // "%.*s" prints exactly the view's bytes, since a string_view need not end in a null.
        ImGui::SetTooltip("%.*s", static_cast<int>(text.size()), text.data());
    }
}

void file_menu(AppState& state, platform::GuiContext& gui, motion::MotionContext& context) {
    if (menu_item(context, "New story          Ctrl+N").clicked) {
        story_file::request_file_action(state, story_file::NewStoryRequest{});
    }
    if (menu_item(context, "Open story         Ctrl+O").clicked) {
        story_file::request_file_action(state, story_file::OpenRequest{});
    }
    if (menu_item(context, "Recover previous work…").clicked) recovery_ui::start_recovery_scan(state, gui, true);
    ui::separator();
    // Save and Save as are disabled on the start screen; the other File entries stay enabled.
    const bool story_open = !state.start_screen;
    if (menu_item(context, "Save                    Ctrl+S", story_open).clicked) story_file::save_story(state, false);
    if (menu_item(context, "Save as…    Ctrl+Shift+S", story_open).clicked) story_file::save_story(state, true);
    ui::separator();
    if (menu_item(context, "Settings          Ctrl+,").clicked) state.settings_open = true;
}

void new_menu(AppState& state, motion::MotionContext& context) {
    const bool chapter_room = can_add_chapter(state.story);
    const bool asset_room = can_add_asset(state.story);
    if (menu_item(context, "Chapter", chapter_room).clicked) open_new_chapter_dialog(state);
    // Called right after its entry, because limit_hover_text reads the last item submitted.
    limit_hover_text(chapter_room, chapter_limit_text);
    if (menu_item(context, "Character", asset_room).clicked) open_new_character_dialog(state);
    limit_hover_text(asset_room, asset_limit_text);
    if (menu_item(context, "Location").clicked) {
        state.library_tab = LibraryTab::Locations;
        location_workspace::open_location_name_dialog(state, std::nullopt);
    }
    if (menu_item(context, "Group").clicked) groups_ui::new_group(state);
    if (menu_item(context, "Bubble preset").clicked) bubble_presets_ui::new_bubble_preset(state, false);
}

}  // namespace app::panels
