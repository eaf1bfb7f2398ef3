#pragma once

#include <imgui.h>

// The canvas's own colours, straight RGBA for the painter.
namespace app::canvas::colours {

inline constexpr ImU32 muted = IM_COL32(157, 163, 173, 255);
inline constexpr ImU32 accent = IM_COL32(122, 184, 245, 255);
inline constexpr ImU32 text_on_accent = IM_COL32(32, 33, 36, 255);
inline constexpr ImU32 guide = IM_COL32(220, 132, 244, 255);
inline constexpr ImU32 label_box = IM_COL32(32, 33, 36, 255);

}  // namespace app::canvas::colours
