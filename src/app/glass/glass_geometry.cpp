/*
 * Turns a glass paint's point rectangles into framebuffer pixel rectangles and decides whether
 * there is anything to draw. plan_glass_paint rejects a bad scale or a non-finite surface. It
 * intersects the surface, the clip and the screen to get the visible part, then converts the
 * surface into the panel viewport. It grows the surface by the sample margin within the screen to
 * get the sampled region, and sizes the quarter-scale work area from it. The visible part becomes
 * the scissor box. Any empty or oversized result gives no plan.
 */
#include "app/glass/glass_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace app::glass {

namespace {

int to_pixel(float points, float pixels_per_point, int limit) {
    // Clamped before rounding, so a huge edge cannot overflow the integer.
    const float pixels = std::clamp(points * pixels_per_point, 0.0f, static_cast<float>(limit));
    return static_cast<int>(std::lround(pixels));
}

bool is_finite(const ImRect& rect) {
    return std::isfinite(rect.Min.x) && std::isfinite(rect.Min.y) && std::isfinite(rect.Max.x) &&
           std::isfinite(rect.Max.y);
}

}  // namespace

PixelRect to_pixel_rect(const ImRect& points, float pixels_per_point, int screen_width, int screen_height) {
    const int left = to_pixel(points.Min.x, pixels_per_point, screen_width);
    const int right = to_pixel(points.Max.x, pixels_per_point, screen_width);
    const int top = to_pixel(points.Min.y, pixels_per_point, screen_height);
    const int bottom = to_pixel(points.Max.y, pixels_per_point, screen_height);
    // Flips y to OpenGL's bottom-up count. With a screen 800 pixels high, top 100 and bottom 300
    // give y = 500 and height 200.
    return {left, screen_height - bottom, right - left, bottom - top};
}

std::optional<WorkSize> glass_work_size(int sample_width, int sample_height) {
    // (n + 3) / 4 rounds a quarter up: a 1001-pixel side gives 251, and 0 is raised to 1.
    const WorkSize work{std::max((sample_width + 3) / 4, 1), std::max((sample_height + 3) / 4, 1)};
    if (work.width > max_work_side || work.height > max_work_side ||
        static_cast<std::int64_t>(work.width) * work.height > max_work_texels) {
        return std::nullopt;
    }
    return work;
}

std::optional<GlassPlan> plan_glass_paint(const PaintInfo& info) {
    const float ppp = info.pixels_per_point;
    // Writing !(ppp > 0) also rejects NaN, which fails every comparison.
    if (!(ppp > 0.0f) || !std::isfinite(ppp) || !is_finite(info.surface)) return std::nullopt;
    // The screen size in points lets the screen bounds clamp rectangles in the same units as the
    // surface.
    const float screen_width = static_cast<float>(info.screen_width) / ppp;
    const float screen_height = static_cast<float>(info.screen_height) / ppp;

    const ImRect visible(std::max({info.surface.Min.x, info.clip.Min.x, 0.0f}),
                         std::max({info.surface.Min.y, info.clip.Min.y, 0.0f}),
                         std::min({info.surface.Max.x, info.clip.Max.x, screen_width}),
                         std::min({info.surface.Max.y, info.clip.Max.y, screen_height}));
    // The negated tests also reject NaN edges as well as empty or inverted rectangles.
    if (!(visible.Min.x < visible.Max.x) || !(visible.Min.y < visible.Max.y)) return std::nullopt;

    GlassPlan plan;
    plan.panel = to_pixel_rect(info.surface, ppp, info.screen_width, info.screen_height);
    // A surface whose rounded pixel edges meet or cross has no panel to draw into.
    if (plan.panel.width <= 0 || plan.panel.height <= 0) return std::nullopt;

    const ImRect sample(std::max(info.surface.Min.x - sample_margin_points, 0.0f),
                        std::max(info.surface.Min.y - sample_margin_points, 0.0f),
                        std::min(info.surface.Max.x + sample_margin_points, screen_width),
                        std::min(info.surface.Max.y + sample_margin_points, screen_height));
    plan.sample = to_pixel_rect(sample, ppp, info.screen_width, info.screen_height);
    const std::optional<WorkSize> work = glass_work_size(plan.sample.width, plan.sample.height);
    // glass_work_size returns at least 1 even for a side of 0, so an empty sample region must be
    // refused separately.
    if (!work || plan.sample.width <= 0 || plan.sample.height <= 0) return std::nullopt;
    plan.work = *work;
    plan.scissor = to_pixel_rect(visible, ppp, info.screen_width, info.screen_height);
    return plan;
}

}  // namespace app::glass
