/*
 * Holds the opaque colours and sizes the animated widgets paint with. Several of them equal the
 * toolkit colours set in install_look_style: text, muted text, accent, selection fill and button
 * fill. The button padding equals its FramePadding. Changing one side without the other makes the
 * toolkit's widgets and the animated ones disagree.
 */
#pragma once

#include "app/appearance/color.hpp"

// The colours and sizes the animated widgets paint with.
namespace app::motion::look {

using appearance::Color;

inline constexpr Color text{233, 234, 236, 255};
inline constexpr Color muted_text{157, 163, 173, 255};
inline constexpr Color accent{122, 184, 245, 255};
inline constexpr Color text_on_accent{32, 33, 36, 255};
inline constexpr Color row_hover_fill{52, 55, 60, 255};
inline constexpr Color error_text{255, 128, 128, 255};
inline constexpr Color selection_fill{49, 69, 91, 255};

inline constexpr Color button_fill{52, 55, 60, 255};
inline constexpr Color button_hover_fill{70, 70, 70, 255};
inline constexpr Color button_pressed_fill{55, 55, 55, 255};
inline constexpr Color button_border{65, 68, 74, 255};
inline constexpr Color button_hover_border{150, 150, 150, 255};
inline constexpr Color button_text{180, 180, 180, 255};
inline constexpr Color button_hover_text{240, 240, 240, 255};

inline constexpr float button_padding_x = 10.0f;
inline constexpr float button_padding_y = 6.0f;
inline constexpr float min_button_height = 18.0f;
inline constexpr float button_corner_radius = 6.0f;

}  // namespace app::motion::look
