#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

#include "app/motion/motion_context.hpp"
#include "app/motion/response.hpp"

namespace app::panels {

// `text` cut with "…" to fit `width` at `points`.
[[nodiscard]] std::string fitted_text(std::string_view text, float points, float width);

// The arrow that opens and closes a collapsing section, `height` tall and
// pointing down while open. True when clicked.
bool collapse_toggle(ImGuiID id, bool open, float height);

// A frameless animated button of exactly `size` whose label, at `points`,
// is cut with "…" to fit; the label sits at the left.
motion::Response header_button(motion::MotionContext& motion, ImGuiID id, std::string_view text, float points,
                               ImVec2 size, bool selected);

}  // namespace app::panels
