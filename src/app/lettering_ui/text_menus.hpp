#pragma once

#include <string>

#include "app/motion/motion_context.hpp"
#include "model/layer.hpp"

namespace app::lettering_ui {

// A pointer tip in chapter pixels on one axis, as a drag value; a change
// writes the tip back relative to the layer. True when it changed.
bool pointer_target_field(const char* label, float& tip, float origin, float size);

// The pointer's "…" menu: its target in chapter pixels and "Remove pointer",
// which sets `remove` (the text body carries it out).
void pointer_menu(motion::MotionContext& motion, float x, float y, float width, float height,
                  model::BubbleTail& pointer, bool& remove);

// "X", "Y", "Width" 40..16,384 and "Height" 20..200,000; a size set by hand turns auto-fit off.
void placement_fields(bool& auto_fit, float& x, float& y, float& width, float& height);

// The "Position" menu: "Auto-fit" and the placement fields.
void placement_menu(bool& auto_fit, float& x, float& y, float& width, float& height);

// The multi-line "Dialogue" field, as wide as the area and 4 rows tall.
void dialogue_text_editor(std::string& text);

}  // namespace app::lettering_ui
