/*
 * Converts between the look's premultiplied colours and the straight colours ImGui draws, and maps
 * alpha bytes to slider percentages. Both directions scale a channel in linear light through the
 * sRGB transfer curve, so alpha darkens by light rather than by byte value.
 */
#include "app/appearance/color.hpp"

#include <algorithm>
#include <cmath>

namespace app::appearance {

namespace {

constexpr std::uint8_t disabled_grey = 27;

float to_linear(float srgb) { return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f); }

float to_srgb(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

std::uint8_t to_byte(float unit) {
    return static_cast<std::uint8_t>(std::clamp(std::round(unit * 255.0f), 0.0f, 255.0f));
}

// Byte to linear, scaled, back to sRGB and rounded; to_byte's clamp keeps factors above 1, as
// to_imgui_color passes, inside 0..255.
std::uint8_t scale_channel(std::uint8_t channel, float factor) {
    return to_byte(to_srgb(to_linear(static_cast<float>(channel) / 255.0f) * factor));
}

}  // namespace

Color premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Opaque colours skip the float round trip, so their bytes come back unchanged.
    if (a == 255) return {r, g, b, a};
    const float alpha = static_cast<float>(a) / 255.0f;
    return {scale_channel(r, alpha), scale_channel(g, alpha), scale_channel(b, alpha), a};
}

ImU32 to_imgui_color(Color color) {
    if (color.a == 255) return IM_COL32(color.r, color.g, color.b, 255);
    // Zero alpha would divide by zero below, so it maps straight to fully transparent.
    if (color.a == 0) return IM_COL32(0, 0, 0, 0);
    const float inverse = 255.0f / static_cast<float>(color.a);
    return IM_COL32(scale_channel(color.r, inverse), scale_channel(color.g, inverse), scale_channel(color.b, inverse),
                    color.a);
}

Color fade_disabled(Color color) {
    const Color grey = premultiply(disabled_grey, disabled_grey, disabled_grey, color.a);
    const auto half_way = [](std::uint8_t from, std::uint8_t to) {
        // Adding 1 rounds halves up: an opaque channel of 200 meets grey 27 at (200 + 27 + 1) / 2
        // = 114.
        return static_cast<std::uint8_t>((static_cast<int>(from) + static_cast<int>(to) + 1) / 2);
    };
    return {half_way(color.r, grey.r), half_way(color.g, grey.g), half_way(color.b, grey.b), color.a};
}

int opacity_percent(std::uint8_t alpha) { return static_cast<int>(std::round(static_cast<float>(alpha) / 2.55f)); }

std::uint8_t alpha_from_percent(float percent) {
    return static_cast<std::uint8_t>(std::clamp(std::round(percent * 2.55f), 0.0f, 255.0f));
}

}  // namespace app::appearance
