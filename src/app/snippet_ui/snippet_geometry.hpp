#pragma once

#include <cstdint>
#include <vector>

#include "app/snippet_ui/snippet_editor.hpp"
#include "app/snippet_ui/snippet_mask.hpp"
#include "app/ui/screen_rect.hpp"
#include "model/values.hpp"

// The picker's arithmetic: its size on a screen, where the source image
// shows, the background crop and the brush strokes.
namespace app::snippet_ui {

inline constexpr std::size_t max_gesture_points = 2000;

// The body's width: clamp(screen width - 90, 360, 900).
[[nodiscard]] float picker_width(float screen_width);
// The height budget of the image area and the source list: min(540, max(screen height - 190, 240)).
[[nodiscard]] float image_budget(float screen_height);

// The source image fitted into `area` with a 6-point margin, centred.
struct ImageFit {
    float scale = 0.0f;  // screen points per source pixel
    ScreenRect rect;
};
[[nodiscard]] ImageFit fit_image(const ScreenRect& area, float image_width, float image_height);

// The largest centred crop with the band's proportions.
[[nodiscard]] model::SourceRect initial_crop(float image_width, float image_height, float band_width,
                                             float band_height);

// The crop dragged from `anchor` to `pointer` (both normalised and clamped):
// the band's proportions kept, at least 0.01 wide, inside the image.
[[nodiscard]] model::SourceRect dragged_crop(model::Point anchor, model::Point pointer, float image_width,
                                             float image_height, float band_width, float band_height);

// A Smart stroke of normalised points as a brush request in source pixels:
// the on-screen brush of diameter `brush_points` at `scale` points per pixel.
[[nodiscard]] StrokesRequest smart_stroke(const std::vector<model::Point>& points, std::uint32_t image_width,
                                          std::uint32_t image_height, float brush_points, float scale);

// Whether "Place snippet" can be clicked: no mask job runs, and a character
// snippet has a mask with a selected pixel.
[[nodiscard]] bool can_place(const SnippetEditor& editor);

// The source grid: columns of at least 180 points, 10 apart.
struct SourceGrid {
    int columns = 1;
    float cell_width = 0.0f;
};
[[nodiscard]] SourceGrid source_grid(float available_width);

}  // namespace app::snippet_ui
