#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/lettering.hpp"

namespace bubbles {

// Style indices: 0 "Mature", 1 "Casual", 2 "Webtoon Classic".
inline constexpr std::size_t builtin_style_count = 3;

// The order in which the built-in presets are added to a story, with
// consecutive ids: "Webtoon Classic", "Mature", "Casual".
inline constexpr std::array<std::size_t, builtin_style_count> builtin_preset_order{2, 0, 1};

// The unscaled built-in preset of a style index (below builtin_style_count)
// with the given id. An index out of range is a broken invariant and ends the process.
[[nodiscard]] model::BubblePreset builtin_style(std::uint64_t id, std::size_t index);

// The built-in preset scaled for a chapter of the given canvas width: text
// size, maximum width, padding, outline width and the main pointer's width
// grow by clamp(width, 64, 8192) / 800.
[[nodiscard]] model::BubblePreset builtin_preset(std::uint64_t id, std::size_t index,
                                                 std::uint32_t canvas_width);

}  // namespace bubbles
