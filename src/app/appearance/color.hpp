#pragma once

#include <imgui.h>

#include <cstdint>

namespace app::appearance {

// A colour of the look as its arithmetic works on it: RGBA bytes with the
// colour premultiplied by alpha, in linear light. Opaque colours read as
// their usual sRGB bytes. ImGui's renderer blends straight alpha, so a colour
// becomes straight only where it is handed to ImGui (to_imgui_color).
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color transparent{0, 0, 0, 0};

// The premultiplied form of a straight sRGB colour: each channel to linear
// light, times alpha / 255, back to sRGB, rounded.
[[nodiscard]] Color premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

// The straight colour ImGui draws for a premultiplied one (the inverse of
// premultiply, clamped to 0..255).
[[nodiscard]] ImU32 to_imgui_color(Color color);

// A colour painted inside a disabled region: half way towards (27, 27, 27)
// at the colour's own opacity, so that nothing transparent becomes visible.
[[nodiscard]] Color fade_disabled(Color color);

// An opacity slider's percentage of an alpha byte, round(alpha / 2.55), and
// back: clamp(round(percent x 2.55), 0, 255), computed in float (50 gives 128).
[[nodiscard]] int opacity_percent(std::uint8_t alpha);
[[nodiscard]] std::uint8_t alpha_from_percent(float percent);

}  // namespace app::appearance
