#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ui/screen_rect.hpp"
#include "model/values.hpp"

namespace app::snippet_ui {

// How the picker records lasso and brush input in the source image's own
// coordinates; `image` is the screen rectangle the image is shown in.

// The screen point relative to the image, each axis clamped to 0..1.
[[nodiscard]] model::Point normalised_in_rect(const ScreenRect& image, model::Point screen);

// A new stroke holding the pointer's position; none without a position.
[[nodiscard]] std::optional<std::vector<model::Point>> pointer_to_stroke(std::optional<model::Point> pointer,
                                                                         const ScreenRect& image);

// Whether a new stroke point is at least 2 screen points from the previous one.
[[nodiscard]] bool far_enough(std::optional<model::Point> previous, model::Point next, const ScreenRect& image);

// The next lasso point with the stroke stabiliser applied.
[[nodiscard]] model::Point smoothed_point(std::optional<model::Point> previous, model::Point next, float stabilizer,
                                          const ScreenRect& image);

// Normalised points as source pixels, in place.
[[nodiscard]] std::vector<model::Point> scale_points(std::vector<model::Point> points, std::uint32_t width,
                                                     std::uint32_t height);

// The pointer's position this frame, if the window knows it.
[[nodiscard]] std::optional<model::Point> pointer_position();

}  // namespace app::snippet_ui
