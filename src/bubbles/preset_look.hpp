#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/layer.hpp"
#include "model/lettering.hpp"

namespace bubbles {

// A preset with the look of a text layer: its style unlinked and unclustered,
// without extra pointers, with the main pointer enabled at the default tip
// and auto-fit on; its text colour, size, bubble flag and opacity. None for
// other layers.
[[nodiscard]] std::optional<model::BubblePreset> preset_from_text_layer(std::uint64_t id, std::string name,
                                                                        const model::Layer& layer);

// True when two presets letter text the same way: style, colour, size, bubble
// flag and opacity equal (floats exactly); id and name are not compared.
[[nodiscard]] bool preset_looks_equal(const model::BubblePreset& a, const model::BubblePreset& b);

}  // namespace bubbles
