#pragma once

#include <cstddef>

#include "base/error.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"

namespace compositor::lettering {

inline constexpr float max_fitted_width = 16384.0f;
inline constexpr float max_fitted_height = 200000.0f;

struct BubbleSize {
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const BubbleSize&, const BubbleSize&) = default;
};

// The box that gives a text layer's text a bubble-like proportion within
// max_width: "Select a text layer", "Invalid lettering size" on bad input.
[[nodiscard]] base::Result<BubbleSize> fit_bubble_size(const model::Layer& layer, float max_width);

// The layer height that n lines of text need: lines size x line_spacing apart,
// the padding on both sides and, for a bubble, the shape's inset share.
[[nodiscard]] float text_block_height(std::size_t line_count, float size, const model::TextStyle& style, bool bubble);

// True when a text layer's wrapped text is taller or wider than its text area.
[[nodiscard]] bool text_overflows(const model::Layer& layer);

}  // namespace compositor::lettering
