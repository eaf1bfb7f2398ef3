#pragma once

#include "app/appearance/color.hpp"

namespace app::motion {

// Blends two premultiplied colours channel by channel: a + (b - a) * t with
// t clamped to 0..1, rounded half away from zero.
[[nodiscard]] appearance::Color lerp_color(appearance::Color a, appearance::Color b, float t);

}  // namespace app::motion
