#pragma once

#include <optional>
#include <string_view>

#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// What the "Shape" combo shows closed: "Text only" when the preset is not
// drawn as a bubble, else its shape's name.
[[nodiscard]] std::string_view shape_choice_text(const model::BubblePreset& preset);

// A shape turns the bubble on in that shape (modern layout); none is
// "Text only", which turns it off and keeps the shape.
void choose_shape(model::BubblePreset& preset, std::optional<model::BubbleShape> shape);

// The combo's items: every shape with its hover text, then "Text only".
void shape_combo_items(model::BubblePreset& preset);

// The label "Shape" and the full-width combo "preset_shape".
void shape_combo(model::BubblePreset& preset);

}  // namespace app::bubble_presets_ui
