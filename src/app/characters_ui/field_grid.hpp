#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/motion/motion_context.hpp"
#include "model/asset.hpp"

namespace app::characters_ui {

// One field of a labelled grid: its label and the text of the edited record.
struct FieldEntry {
    std::string_view label;
    std::string* text = nullptr;
};

// The grids of the Appearance, Identity and Notes tabs over the edited character.
[[nodiscard]] std::array<FieldEntry, 6> appearance_fields(model::Asset& character);
[[nodiscard]] std::array<FieldEntry, 5> identity_fields(model::Asset& character);
[[nodiscard]] std::array<FieldEntry, 4> notes_fields(model::Asset& character);

// A chip's text: the label, followed by "  ·" when the field holds text.
[[nodiscard]] std::string chip_text(const FieldEntry& entry);

// The two-column form: chips of every field on the left (a click opens one),
// the open field's editor on the right. `open` is clamped to the entries.
void labelled_field_grid(motion::MotionContext& motion, std::string_view grid_id, std::uint64_t& open,
                         std::span<const FieldEntry> entries);

}  // namespace app::characters_ui
