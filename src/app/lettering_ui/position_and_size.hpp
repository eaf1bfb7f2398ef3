#pragma once

#include "model/layer.hpp"

namespace app::lettering_ui {

// "X" and "Y" drag values (speed 2, no limits) on the layer's origin and,
// unless it is a Stroke, "Width" 1..16,384 and "Height" 1..200,000.
void transform_fields(model::Layer& layer);

// The "Position & size" body of a non-text layer: the fields in a 2-column grid.
void position_and_size(model::Layer& layer);

// One row of a 2-column grid: the label, then a drag value as wide as the cell.
// Limits min == max mean none. True when the value changed.
bool drag_row(const char* label, float& value, float min, float max);

}  // namespace app::lettering_ui
