#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <deque>
#include <optional>

#include "app/appearance/color.hpp"
#include "app/glass/glass_paint.hpp"
#include "app/glass/glass_renderer.hpp"

namespace app::glass {

// The faint light edge of every glass surface: white at alpha 26,
// premultiplied.
inline constexpr appearance::Color glass_hairline{90, 90, 90, 26};

// What one glass surface paints, in order: the blur of what lies behind it
// (only with a strength above 0), its tint fill and its hairline edge.
struct GlassShapes {
    ImRect rect{};
    std::optional<GlassPaint> blur{};
    appearance::Color fill{};
    float corner_radius = 0.0f;  // of the fill and the hairline: whole points, 0..255
};

// The shapes of a glass surface, or none for a rectangle that is not finite
// or not wider and taller than zero. A strength that is not finite counts
// as 0.5; others are clamped to 0..1.
[[nodiscard]] std::optional<GlassShapes> glass_panel_shape(GlassRendererHandle renderer, const ImRect& rect,
                                                           float radius, appearance::Color fill, float strength);

// Where the blur callbacks' data lives until the frame has been rendered:
// entries keep their addresses while others are added.
struct GlassCallbackData {
    GlassPaint paint{};
    ImRect surface{};
    float pixels_per_point = 1.0f;
    int screen_width = 0;
    int screen_height = 0;
};

struct GlassArena {
    std::deque<GlassCallbackData> entries;
};

// Frees the data of a frame that has been rendered; call it before the
// screens of the next frame add theirs.
inline void clear_glass_arena(GlassArena& arena) { arena.entries.clear(); }

// Adds the shapes to the draw list (its current clip rectangle applies). The
// blur is a draw callback followed by ImGui's render-state reset.
void add_glass_shapes(ImDrawList& draw_list, const GlassShapes& shapes, GlassArena& arena);

// The draw callback behind the blur (tests recognise it by it).
void glass_draw_callback(const ImDrawList* parent_list, const ImDrawCmd* command);

}  // namespace app::glass
