#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "app/canvas/canvas_drags.hpp"
#include "app/ui/screen_rect.hpp"
#include "geometry/rect.hpp"
#include "geometry/snap.hpp"
#include "model/story.hpp"
#include "model/values.hpp"

namespace platform {
struct GuiContext;
}

namespace app {
struct AppState;
}

namespace app::canvas {

// How far past the visible canvas other layers still take part in snapping.
inline constexpr float snap_region_margin = 64.0f;

// The visible part of the canvas (`interaction`, screen points) grown by the
// margin, in chapter pixels of a page at `origin` and `zoom`.
[[nodiscard]] geometry::Rect visible_region(const ScreenRect& interaction, ImVec2 origin, float zoom);

// The content rectangles of the chapter's other visible layers with an
// opacity above 0 (locked ones too) that meet the region, in list order.
[[nodiscard]] std::vector<geometry::SnapTarget> snap_candidates(const model::Chapter& chapter,
                                                                std::uint64_t dragged_layer,
                                                                const geometry::Rect& region);

// A move of `pressed_layer` of the active chapter starting at `pointer`; none
// when that layer is missing, hidden, locked or has no usable bounds.
[[nodiscard]] std::optional<MoveDrag> begin_move(const AppState& state, model::Point pointer,
                                                 const ScreenRect& interaction, ImVec2 origin);

// One frame of the move: the layer follows the pointer, snapped unless
// snapping is off or Alt is held. The story changes, and a frame is asked
// for, only when the layer's position does.
void update_move(AppState& state, platform::GuiContext& gui, model::Point pointer, const ScreenRect& interaction,
                 ImVec2 origin);

}  // namespace app::canvas
