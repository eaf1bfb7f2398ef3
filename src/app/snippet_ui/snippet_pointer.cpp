/*
 * Turns pointer positions into lasso and brush stroke points stored as fractions of the shown
 * image rectangle, then scales them to source pixels. pointer_position reads the pointer or gives
 * none, and pointer_to_stroke starts a stroke from it. far_enough drops points too close to the
 * previous one, and smoothed_point applies the stabiliser. scale_points maps the finished
 * normalised points onto the source width and height.
 */
#include "app/snippet_ui/snippet_pointer.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "geometry/stabilise.hpp"

namespace app::snippet_ui {

namespace {

// far_enough converts normalised deltas back to screen points and compares them with this.
constexpr float min_stroke_step = 2.0f;  // screen points

}  // namespace

model::Point normalised_in_rect(const ScreenRect& image, model::Point screen) {
    const auto axis = [](float value, float start, float size) {
        // A zero-size axis gives NaN when value equals start, and NaN maps to 0; otherwise it
        // gives ±infinity, which the clamp turns into 0 or 1. Example: value 150, start 100, size
        // 200 gives 0.25.
        const float t = (value - start) / size;
        return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    };
    return {axis(screen.x, image.min_x, image.max_x - image.min_x),
            axis(screen.y, image.min_y, image.max_y - image.min_y)};
}

std::optional<std::vector<model::Point>> pointer_to_stroke(std::optional<model::Point> pointer,
                                                           const ScreenRect& image) {
    if (!pointer) return std::nullopt;
    return std::vector<model::Point>{normalised_in_rect(image, *pointer)};
}

bool far_enough(std::optional<model::Point> previous, model::Point next, const ScreenRect& image) {
    if (!previous) return true;
    // Normalised deltas times the rectangle size give screen points: 0.01 across a 300-point-wide
    // image is 3 points, which passes.
    const float dx = (next.x - previous->x) * (image.max_x - image.min_x);
    const float dy = (next.y - previous->y) * (image.max_y - image.min_y);
    return std::hypot(dx, dy) >= min_stroke_step;
}

model::Point smoothed_point(std::optional<model::Point> previous, model::Point next, float stabilizer,
                            const ScreenRect& image) {
    if (!previous) return next;
    // The width is floored at 1 so a collapsed rectangle never hands the stabiliser a zero or
    // negative scale.
    return geometry::stabilise_point(*previous, next, stabilizer, std::max(image.max_x - image.min_x, 1.0f));
}

std::vector<model::Point> scale_points(std::vector<model::Point> points, std::uint32_t width, std::uint32_t height) {
    // Example: (0.5, 0.25) on a 400 by 200 source becomes (200, 50).
    for (model::Point& point : points) {
        point.x *= static_cast<float>(width);
        point.y *= static_cast<float>(height);
    }
    return points;
}

std::optional<model::Point> pointer_position() {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // ImGui marks an unknown mouse position with a sentinel value, and this check catches it.
    if (!ImGui::IsMousePosValid(&mouse)) return std::nullopt;
    return model::Point{mouse.x, mouse.y};
}

}  // namespace app::snippet_ui
