/*
 * Builds the items of the app-wide blank-area menu. blank_menu picks one of three item sets: text
 * commands when the menu opened over a text field, file actions on the start screen, and otherwise
 * undo, redo, items for the current library tab, save, style and settings. Text commands are not
 * carried out here: queue stores each one as a PendingTextCommand in the state, and
 * run_pending_text_command replays it into the field in the next frame. show_blank_menu gives the
 * fixed popup id and the point-sized rect that the blank menu anchors to.
 */
#include "app/context_ui/blank_menu_body.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/context_ui/menu_item.hpp"
#include "app/groups_ui/new_group.hpp"
#include "app/history/history.hpp"
#include "app/import_images/import_files.hpp"
#include "app/import_images/paste_image.hpp"
#include "app/panels/name_dialogs.hpp"
#include "app/story_file/file_requests.hpp"
#include "app/story_file/save_story.hpp"
#include "bubbles/import_legacy_styles.hpp"
#include "groups/validate_groups.hpp"
#include "locations/validate_locations.hpp"
#include "model/validate_story.hpp"

namespace app::context_ui {

namespace {

// Overwrites any command already queued, so only the last item clicked in a frame is replayed. The
// menu's target, window and selection travel with it so that the replay reaches the same field and
// range.
void queue(AppState& state, const BlankMenu& menu, TextCommandKind kind, std::string paste_text = {}) {
    state.pending_text_command =
        PendingTextCommand{menu.target_id, menu.target_window_id, menu.selection, kind, std::move(paste_text)};
}

void text_items(AppState& state, const BlankMenu& menu, motion::MotionContext& motion) {
    // A selection counts only when its ends differ; a bare cursor, with start equal to end,
    // disables Cut and Copy.
    const bool selected = menu.selection && menu.selection->start != menu.selection->end;
    if (menu_item(motion, "Cut", menu.text_editable && selected).clicked) queue(state, menu, TextCommandKind::Cut);
    if (menu_item(motion, "Copy", selected).clicked) queue(state, menu, TextCommandKind::Copy);
    if (menu_item(motion, "Paste", menu.text_editable).clicked) {
        const char* text = ImGui::GetClipboardText();
        // A missing or empty clipboard queues nothing and reports this in the status line instead.
        if (text == nullptr || *text == '\0') {
            state.status = "No text on the clipboard";
        } else {
            // The clipboard text is copied into the command's string now, so the paste uses what
            // the clipboard held when the item was clicked.
            queue(state, menu, TextCommandKind::Paste, text);
        }
    }
    ImGui::Separator();
    if (menu_item(motion, "Select all").clicked) queue(state, menu, TextCommandKind::SelectAll);
}

void start_screen_items(AppState& state, motion::MotionContext& motion) {
    // New and Open are disabled while a background job runs; Settings stays available.
    const bool idle = !state.background_job;
    if (menu_item(motion, "New story…", idle).clicked) {
        story_file::request_file_action(state, story_file::NewStoryRequest{});
    }
    if (menu_item(motion, "Open story…", idle).clicked) {
        story_file::request_file_action(state, story_file::OpenRequest{});
    }
    ImGui::Separator();
    if (menu_item(motion, "Settings").clicked) state.settings_open = true;
}

void tab_items(AppState& state, motion::MotionContext& motion) {
    const model::Story& story = state.story;
    // Image imports and new characters each add an asset, so they share this limit check.
    const bool room_for_asset = story.assets.size() < model::max_assets;
    switch (state.library_tab) {
        case LibraryTab::Chapters:
        // Chapters falls through and shows the same items as Images.
        case LibraryTab::Images:
            if (menu_item(motion, "Paste image", room_for_asset).clicked) import_images::paste_image(state, std::nullopt);
            if (menu_item(motion, "Import images…", room_for_asset).clicked) import_images::import_images_dialog(state);
            break;
        case LibraryTab::Bubbles:
            if (menu_item(motion, "New bubble preset", story.bubble_presets.size() < bubbles::max_bubble_presets).clicked) {
                bubble_presets_ui::new_bubble_preset(state, false);
            }
            break;
        case LibraryTab::Characters:
            if (menu_item(motion, "New character…", room_for_asset).clicked) panels::open_new_character_dialog(state);
            break;
        case LibraryTab::Locations:
            if (menu_item(motion, "New location…", story.locations.size() < locations::max_locations).clicked) {
                state.location_name_dialog = location_workspace::LocationNameDialog{};
            }
            if (menu_item(motion, "Import images…", room_for_asset).clicked) import_images::import_images_dialog(state);
            break;
        case LibraryTab::Groups:
            if (menu_item(motion, "New group", story.groups.size() < groups::max_groups).clicked) {
                groups_ui::new_group(state);
            }
            // The item is enabled only while a group is open.
            if (menu_item(motion, "Add references…", state.open_group.has_value()).clicked) {
                import_images::import_images_dialog(state);
            }
            break;
        case LibraryTab::Timeline:
            if (menu_item(motion, "New chapter…", story.chapters.size() < model::max_chapters).clicked) {
                panels::open_new_chapter_dialog(state);
            }
            break;
    }
    ImGui::Separator();
}

void plain_items(AppState& state, motion::MotionContext& motion) {
    if (menu_item(motion, "Undo", !state.undo.empty()).clicked) history::undo(state);
    if (menu_item(motion, "Redo", !state.redo.empty()).clicked) history::redo(state);
    ImGui::Separator();
    // While settings are open, the items of the library tab are left out.
    if (!state.settings_open) tab_items(state, motion);
    if (menu_item(motion, "Save", !state.background_job).clicked) story_file::save_story(state, false);
    if (menu_item(motion, "Story style").clicked) state.style_window_open = true;
    ImGui::Separator();
    if (menu_item(motion, "Settings").clicked) state.settings_open = true;
}

}  // namespace

motion::Response show_blank_menu(float x, float y) {
    // The id is hashed from fixed strings, so it is the same every frame and every blank-area
    // opening shares one popup id.
    const ImGuiID region = ImHashStr("app_context_blank_ui");
    motion::Response response;
    response.id = ImHashStr("app_context_blank", 0, region);
    // A 1 x 1 rect centred on the point; for example (100, 40) gives (99.5, 39.5) to (100.5,
    // 40.5).
    response.rect = ImRect(x - 0.5f, y - 0.5f, x + 0.5f, y + 0.5f);
    response.visible = true;
    return response;
}

void blank_menu(AppState& state, const BlankMenu& menu, motion::MotionContext& motion) {
    // Text mode is checked first, so it takes precedence over the start screen.
    if (menu.mode == BlankMenuMode::Text) {
        text_items(state, menu, motion);
    } else if (state.start_screen) {
        start_screen_items(state, motion);
    } else {
        plain_items(state, motion);
    }
}

}  // namespace app::context_ui
