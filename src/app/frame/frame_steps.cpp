/*
 * Per-frame housekeeping run against AppState and the GUI context: closing context menus when the
 * menu context changes, ending a bubble-preset edit group once its edit stops, mirroring the
 * canvas's snapping settings into the preferences, and asking for repaints for windows still
 * settling and for text-field events. The functions share no state of their own and read or write
 * AppState and the repaint requester directly.
 */
#include "app/frame/frame_steps.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/history/history.hpp"
#include "app/ui/text_editor.hpp"
#include "platform/layout_settling.hpp"

namespace app::frame {

namespace {

// Also clears the blank-area menu, the object menu's target and any pending text command, so
// nothing opened in the old context acts in the new one.
void close_context_menus(AppState& state) {
    // Closing popups needs a live ImGui context; with none, only the app's own menu state is
    // cleared.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetCurrentContext()->OpenPopupStack.Size > 0) {
        ImGui::ClosePopupToLevel(0, true);
    }
    state.blank_menu = {};
    state.object_menu_target.reset();
    state.pending_text_command.reset();
}

}  // namespace

void check_menu_context(AppState& state) {
    const MenuContext current = current_menu_context(state);
    // On the first call menu_context is empty, so nothing is closed.
    if (state.menu_context && *state.menu_context != current) close_context_menus(state);
    state.menu_context = current;
}

void end_preset_edit_group(AppState& state, bool button_held, bool focused) {
    auto& group = state.preset_edit_group;
    if (!group && !state.preset_edit_break) return;

    // Releasing the button always ends the group and clears a pending break.
    if (!button_held) {
        group.reset();
        state.preset_edit_break = false;
        return;
    }
    // Any screen other than the Bubbles library tab with the window focused counts as leaving the
    // edit.
    const bool elsewhere = !focused || state.library_tab != LibraryTab::Bubbles || state.settings_open ||
                           state.start_screen || state.dialog || state.style_window_open || state.story_setup;
    if (elsewhere) {
        history::break_preset_edit_group(state);
        return;
    }
    if (!group) return;
    const model::BubblePreset* shown = bubble_presets_ui::shown_preset(state);
    // The group continues only while the same preset is shown in the same story with no other edit
    // since the group began.
    const bool same = shown != nullptr && shown->id == group->preset_id &&
                      state.story_generation == group->story_generation &&
                      state.edit_generation == group->edit_generation;
    if (!same) history::break_preset_edit_group(state);
}

bool sync_snap_preferences(appearance::Preferences& preferences, const geometry::SnapSettings& snap) {
    const appearance::Preferences before = preferences;
    preferences.snap_enabled = snap.snap_enabled;
    preferences.snap_canvas = snap.snap_canvas;
    preferences.snap_objects = snap.snap_objects;
    preferences.snap_spacing = snap.snap_spacing;
    // Thresholds are kept within 3 to 16 pixels: 20 becomes 16, and a NaN or infinite value
    // becomes 8.
    preferences.snap_threshold_px =
        std::isfinite(snap.snap_threshold_px) ? std::clamp(snap.snap_threshold_px, 3.0f, 16.0f) : 8.0f;
    return preferences != before;
}

void settle_new_windows(platform::GuiContext& gui) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* window : g.Windows) {
        if (!window->Active) continue;
        // One request is enough for the frame, so the scan stops at the first appearing or
        // settling window.
        if (window->Appearing || platform::imgui_window_settling(*window)) {
            gui.repaint->request_now();
            return;
        }
    }
}

void take_text_field_events(AppState& state, platform::GuiContext& gui) {
    // The pace at which a selection dragged past a field's edge scrolls, a row a frame.
    constexpr std::chrono::milliseconds selection_scroll_interval{50};
    const ui::EditorEvents events = ui::take_editor_events();
    if (events.paste_cut_to) {
        state.status = fmt::format("Pasted text cut to {} characters", *events.paste_cut_to);
        gui.repaint->request_now();
    }
    // The delayed request keeps the selection scrolling at one row every 50 milliseconds while the
    // drag lasts.
    if (events.scrolling_selection) gui.repaint->request_after(selection_scroll_interval);
}

}  // namespace app::frame
