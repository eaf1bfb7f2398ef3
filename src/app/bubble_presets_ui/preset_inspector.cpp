/*
 * Draws the right-hand inspector for the shown preset. Every control edits `working`, a copy of
 * the stored preset, and `commit_preset_edit` writes it back once at the end of the frame. Only
 * after that commit are the "…" menu's duplicate or remove requests carried out. At most one
 * slider event per frame decides how the edit joins undo history.
 */
#include "app/bubble_presets_ui/preset_inspector.hpp"

#include <fmt/format.h>
#include <imgui.h>

#include <cstdint>
#include <optional>

#include "app/app_state.hpp"
#include "app/bubble_presets_ui/bubble_tab.hpp"
#include "app/bubble_presets_ui/commit_preset_edit.hpp"
#include "app/bubble_presets_ui/new_bubble_preset.hpp"
#include "app/bubble_presets_ui/preset_header_row.hpp"
#include "app/bubble_presets_ui/preset_tab_bar.hpp"
#include "app/bubble_presets_ui/preset_use_count.hpp"
#include "app/bubble_presets_ui/shown_preset.hpp"
#include "app/bubble_presets_ui/style_tab.hpp"
#include "app/bubble_presets_ui/text_tab.hpp"
#include "app/motion/look.hpp"
#include "app/ui/frame_motion.hpp"
#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float use_line_points = 12.0f;
constexpr float after_use_line = 8.0f;
constexpr float after_tab_bar = 6.0f;

void use_line(const AppState& state, std::uint64_t preset_id) {
    // Counts the layers that use the preset, in small muted text; hovering shows that edits reach
    // every one of them.
    ui::label(fmt::format("{} in story", preset_use_count(state.story, preset_id)), use_line_points,
              motion::look::muted_text);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", "Changes apply to every bubble using this preset");
    ui::space(after_use_line);
}

// The tabs, in a scope of the story and preset, so that no open combo or
// drag carries over to another preset or story.
void preset_tabs(AppState& state, motion::MotionContext& motion, model::BubblePreset& working,
                 std::optional<PresetSliderEvent>& event) {
    // The scope key ties widget IDs to the story generation and the preset, so combos or drags
    // reset when either changes.
    const ui_memory::Key scope = ui_memory::key("preset_inspector", state.story_generation, working.id);
    ImGui::PushID(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(scope)));
    const PresetTab tab = preset_tab_bar(motion, working.id);
    ui::space(after_tab_bar);
    switch (tab) {
        case PresetTab::Style: style_tab(motion, working, event); break;
        case PresetTab::Text: text_tab(working, event); break;
        case PresetTab::Bubble: bubble_tab(working, event); break;
    }
    ImGui::PopID();
}

}  // namespace

void preset_inspector(AppState& state, platform::GuiContext& gui) {
    const model::BubblePreset* shown = shown_preset(state);
    if (shown == nullptr) return;
    // A copy, because committing, duplicating and deleting below can change the presets vector the
    // pointer points into.
    const model::BubblePreset stored = *shown;
    model::BubblePreset working = stored;
    motion::MotionContext motion = ui::frame_motion(state, gui);
    const context_ui::MenuPaint paint{motion, state.glass_arena};

    PresetMenuRequest request;
    preset_header_row(state, paint, stored, working, request);
    use_line(state, stored.id);
    std::optional<PresetSliderEvent> event;
    preset_tabs(state, motion, working, event);

    // Committed before the requests, so a duplicate copies the preset with this frame's edits
    // included.
    commit_preset_edit(state, std::move(working), event);
    if (request.duplicate) {
        // Duplicate is checked first; if both were flagged, remove does not run.
        new_bubble_preset(state, true);
    } else if (request.remove) {
        // After deleting, the selection is cleared so no removed preset stays selected.
        delete_preset(state, stored.id);
        state.selected_preset.reset();
    }
}

}  // namespace app::bubble_presets_ui
