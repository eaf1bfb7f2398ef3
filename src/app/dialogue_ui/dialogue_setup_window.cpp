/*
 * Draws the body of the dialogue setup modal from top to bottom: heading, preset row, passage
 * list, any earlier refusal, then the action row. All sections fill the same per-frame
 * DialogueSetupFlags. The order matters: the refusal is cleared by an edit reported by the
 * sections drawn above it in the same frame.
 */
#include "app/dialogue_ui/dialogue_setup_window.hpp"

#include <algorithm>

#include "app/dialogue_ui/dialogue_preset_row.hpp"
#include "app/dialogue_ui/dialogue_setup_actions.hpp"
#include "app/dialogue_ui/passage_rows.hpp"
#include "app/ui/text_labels.hpp"
#include "app/widgets/labels.hpp"

namespace app::dialogue_ui {

namespace {

constexpr float screen_margin = 64.0f;
constexpr float min_width = 300.0f;
constexpr float max_width = 560.0f;

}  // namespace

// A 1000-point screen gives 936, capped to 560; a 320-point screen gives 256, raised to 300.
float dialogue_setup_width(float screen_width) {
    return std::clamp(screen_width - screen_margin, min_width, max_width);
}

void dialogue_setup_window(DialogueSetup& setup, std::span<const model::BubblePreset> presets,
                           DialogueSetupFlags& flags, motion::MotionContext& context) {
    ui::heading("Make bubbles");
    ui::space(8.0f);
    dialogue_preset_row(setup.preset_id, presets, flags.edited);
    ui::space(10.0f);
    passage_list(setup, flags.edited);
    if (flags.edited) {
        setup.error.reset();
    } else if (setup.error) {
        ui::space(6.0f);
        widgets::error_label(*setup.error);
    }
    ui::space(12.0f);
    // Checked after the preset row has run, so a preset chosen in this frame already counts.
    const bool preset_found = std::ranges::find(presets, setup.preset_id, &model::BubblePreset::id) != presets.end();
    add_passage_button(setup, preset_found, flags, context);
}

}  // namespace app::dialogue_ui
