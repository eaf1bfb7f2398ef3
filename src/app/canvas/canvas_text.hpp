#pragma once

#include <imgui.h>

#include <string_view>

namespace app::canvas {

// Where a text's anchor point sits on it.
enum class TextAnchor { LeftCentre, RightCentre, Centre };

// One line of the interface font at `points`, placed by its anchor.
void paint_anchored_text(ImDrawList& painter, ImVec2 at, TextAnchor anchor, float points, ImU32 colour,
                         std::string_view text);

// The size of that line.
[[nodiscard]] ImVec2 text_size(float points, std::string_view text);

}  // namespace app::canvas
