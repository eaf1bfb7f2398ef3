#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace app::characters_ui {

// The pixel size of one image shown in a card grid.
struct CardGridItem {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Where one card lies, relative to the grid's top-left corner.
struct CardRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const CardRect&, const CardRect&) = default;
};

// A masonry layout for images of different shapes: one to five columns about
// 220 points wide with 10-point gaps; wide images (aspect at least 1.65) span
// two columns when there are three or more; each card goes where its columns
// are lowest, leftmost on ties, between 72 and 640 points high.
[[nodiscard]] std::vector<CardRect> card_grid(std::span<const CardGridItem> items, float available_width);

}  // namespace app::characters_ui
