#pragma once

#include <imgui.h>

namespace app::fonts {

// Characters the screens print that none of the built-in faces has: "↗".
// Reserved in the atlas before it is built, painted into it afterwards.
struct DrawnArrow {
    ImFont* font = nullptr;
    int rect_index = -1;
};

inline constexpr ImWchar north_east_arrow = 0x2197;

// Reserves "↗" for a font baked at `pixels`.
[[nodiscard]] DrawnArrow reserve_north_east_arrow(ImFontAtlas& atlas, ImFont* font, float pixels);
// Paints the arrow into the built atlas and stands it on the font's baseline.
void paint_north_east_arrow(ImFontAtlas& atlas, const DrawnArrow& arrow);

}  // namespace app::fonts
