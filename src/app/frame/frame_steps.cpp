#include "app/frame/frame_steps.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/app_state.hpp"

namespace app::frame {

namespace {

void close_context_menus(AppState& state) {
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetCurrentContext()->OpenPopupStack.Size > 0) {
        ImGui::ClosePopupToLevel(0, true);
    }
    state.blank_menu = {};
    state.object_menu_target.reset();
    state.pending_text_command.reset();
}

// The preset the inspector shows: the chosen one while the story has it, else the first.
std::optional<std::uint64_t> shown_preset(const AppState& state) {
    const auto& presets = state.story.bubble_presets;
    if (state.selected_preset &&
        std::ranges::find(presets, *state.selected_preset, &model::BubblePreset::id) != presets.end()) {
        return state.selected_preset;
    }
    if (presets.empty()) return std::nullopt;
    return presets.front().id;
}

}  // namespace

void check_menu_context(AppState& state) {
    const MenuContext current = current_menu_context(state);
    if (state.menu_context && *state.menu_context != current) close_context_menus(state);
    state.menu_context = current;
}

void end_preset_edit_group(AppState& state, bool button_held, bool focused) {
    auto& marker = state.preset_edit_marker;
    const bool group = marker.control != no_preset_control;
    if (!group && !state.preset_edit_interrupted) return;
    const auto end_group = [&] { marker.control = no_preset_control; };

    if (!button_held) {
        end_group();
        state.preset_edit_interrupted = false;
        return;
    }
    const bool elsewhere = !focused || state.library_tab != LibraryTab::Bubbles || state.settings_open ||
                           state.start_screen || state.dialog || state.style_window_open || state.story_setup;
    if (elsewhere) {
        if (group) state.preset_edit_interrupted = true;
        end_group();
        return;
    }
    if (!group) return;
    const bool same = shown_preset(state) == marker.preset_id && state.story_generation == marker.story_generation &&
                      state.edit_generation == marker.edit_generation;
    if (same) return;
    end_group();
    state.preset_edit_interrupted = true;
}

bool sync_snap_preferences(appearance::Preferences& preferences, const geometry::SnapSettings& snap) {
    const appearance::Preferences before = preferences;
    preferences.snap_enabled = snap.snap_enabled;
    preferences.snap_canvas = snap.snap_canvas;
    preferences.snap_objects = snap.snap_objects;
    preferences.snap_spacing = snap.snap_spacing;
    preferences.snap_threshold_px =
        std::isfinite(snap.snap_threshold_px) ? std::clamp(snap.snap_threshold_px, 3.0f, 16.0f) : 8.0f;
    return preferences != before;
}

}  // namespace app::frame
