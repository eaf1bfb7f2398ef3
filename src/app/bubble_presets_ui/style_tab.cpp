/*
 * Lays out the Style tab from top to bottom: the built-in style rows, the shape combo and the size
 * slider, with style_tab_group_gap between the groups. Any slider event is written into the
 * caller's optional.
 */
#include "app/bubble_presets_ui/style_tab.hpp"

#include "app/bubble_presets_ui/builtin_style_rows.hpp"
#include "app/bubble_presets_ui/shape_combo.hpp"
#include "app/ui/text_labels.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float style_tab_group_gap = 8.0f;

}  // namespace

void style_tab(motion::MotionContext& motion, model::BubblePreset& preset, std::optional<PresetSliderEvent>& event) {
    builtin_style_rows(motion, preset);
    ui::space(style_tab_group_gap);
    shape_combo(preset);
    ui::space(style_tab_group_gap);
    preset_slider(size_slider, preset, event);
}

}  // namespace app::bubble_presets_ui
