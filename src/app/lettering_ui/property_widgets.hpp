#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/ui_memory/ui_memory.hpp"
#include "model/values.hpp"

namespace app::lettering_ui {

// A straight-alpha colour button with an alpha control; true when the bytes changed.
bool colour_button(std::string_view id, model::Rgba& colour);
// The same without alpha: red, green and blue only, alpha kept.
bool opaque_colour_button(std::string_view id, model::Rgba& colour);

// A labelled horizontal slider with a value field, `width` points wide;
// `format` carries the unit ("%.0f°"). True when the value changed.
bool float_slider(std::string_view label, float& value, float min, float max, const char* format, float width);
template <typename Int>
bool int_slider(std::string_view label, Int& value, int min, int max, const char* format, float width);

// A collapsing section whose open flag lives in the widgets' memory under
// `key`; `forced` opens or closes it this frame. True while open.
bool section(std::string_view title, ui_memory::UiMemory& memory, ui_memory::Key key, bool default_open,
             std::optional<bool> forced = std::nullopt);

}  // namespace app::lettering_ui
