#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <optional>

namespace app::glass {

// What a glass paint knows of the frame: the surface and the clip rectangle
// in points, the pixels per point and the framebuffer size in pixels.
struct PaintInfo {
    ImRect surface{};
    ImRect clip{};
    float pixels_per_point = 1.0f;
    int screen_width = 0;  // pixels
    int screen_height = 0;
};

// A rectangle of framebuffer pixels, y counted from the bottom as OpenGL does.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Each edge times pixels per point, rounded and clamped to the screen.
[[nodiscard]] PixelRect to_pixel_rect(const ImRect& points, float pixels_per_point, int screen_width,
                                      int screen_height);

struct WorkSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const WorkSize&, const WorkSize&) = default;
};

// The blur works on a quarter-size copy of the sampled region: a quarter of
// each side rounded up, at least 1; none when a side would exceed 1024
// texels or the whole 262,144.
inline constexpr int max_work_side = 1024;
inline constexpr std::int64_t max_work_texels = 262'144;
[[nodiscard]] std::optional<WorkSize> glass_work_size(int sample_width, int sample_height);

// Where one glass paint draws: the panel viewport V, the sampled region S
// (the surface grown by 24 points, within the screen), the scissor box C (the
// visible part) and the work size. None when there is nothing to draw.
struct GlassPlan {
    PixelRect panel;
    PixelRect sample;
    PixelRect scissor;
    WorkSize work;
};

inline constexpr float sample_margin_points = 24.0f;
[[nodiscard]] std::optional<GlassPlan> plan_glass_paint(const PaintInfo& info);

}  // namespace app::glass
