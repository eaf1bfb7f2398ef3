#pragma once

#include <limits>

namespace app {

// A rectangle in window points. The empty rectangle (no canvas shown, no
// window drawn) has min = +infinity and max = -infinity, so it contains no point.
struct ScreenRect {
    float min_x = std::numeric_limits<float>::infinity();
    float min_y = std::numeric_limits<float>::infinity();
    float max_x = -std::numeric_limits<float>::infinity();
    float max_y = -std::numeric_limits<float>::infinity();

    [[nodiscard]] bool is_empty() const { return !(min_x <= max_x && min_y <= max_y); }
    [[nodiscard]] bool contains(float x, float y) const {
        return x >= min_x && x <= max_x && y >= min_y && y <= max_y;
    }
    [[nodiscard]] float width() const { return is_empty() ? 0.0f : max_x - min_x; }
    [[nodiscard]] float height() const { return is_empty() ? 0.0f : max_y - min_y; }

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

[[nodiscard]] inline ScreenRect screen_rect(float x, float y, float width, float height) {
    return {x, y, x + width, y + height};
}

}  // namespace app
