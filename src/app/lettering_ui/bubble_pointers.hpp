#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/lettering.hpp"

namespace app::lettering_ui {

inline constexpr std::size_t max_pointers = 8;

// The indices of the enabled pointers in order (0 for `tail`, i for extra i - 1).
[[nodiscard]] std::vector<std::uint64_t> listed_pointers(const model::TextStyle& style);

// Enables a new pointer at the first standard tip no enabled pointer has, with
// the main pointer's width and bend: the main pointer when it is off, else the
// first disabled extra one, else a new extra one. Returns its index; nothing
// with 8 pointers listed.
std::optional<std::uint64_t> add_pointer(model::TextStyle& style);

// Removes pointer `index`: the main one is replaced by the first extra one
// (or only disabled when there is none); an extra one leaves the list.
void remove_pointer(model::TextStyle& style, std::uint64_t index);

}  // namespace app::lettering_ui
