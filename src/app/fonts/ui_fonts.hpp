#pragma once

#include <imgui.h>

#include <array>
#include <filesystem>
#include <string_view>

#include "model/lettering.hpp"

namespace app::fonts {

// Every text size the screens use, in points, ascending. ImGui bakes one size
// per font, so each is baked separately.
inline constexpr std::array<float, 15> ui_font_points{9.0f,  10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f,
                                                      18.0f, 20.0f, 22.0f, 24.0f, 26.0f, 28.0f, 32.0f};
// The body text size, ImGui's default font after installation.
inline constexpr float body_font_points = 14.0f;
// The size of the lettering families in preset rows.
inline constexpr float lettering_font_points = 16.0f;

// The system face behind the interface fonts for the scripts the built-in
// faces lack (Greek, Cyrillic, Hebrew, Arabic, more Latin): DejaVu Sans, from
// Debian's fonts-dejavu-core.
inline constexpr std::string_view fallback_face_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Replaces the fonts of the atlas with the interface fonts, baked with the
// FreeType rasteriser at every size of ui_font_points times the UI scale:
// Lato, with Karla and then the fallback face filling in the characters Lato
// lacks, and the seven lettering families at lettering_font_points. Builds
// the atlas at once. Without a readable fallback face its scripts show as
// "?"; a built-in font that does not load ends the process. Call outside a
// frame; a renderer that already uploaded the atlas must upload it again.
void install_fonts(ImGuiIO& io, float ui_scale, const std::filesystem::path& fallback_face = fallback_face_path);

// The baked size for a text size: the smallest baked size not below
// `points`, else the largest.
[[nodiscard]] float baked_ui_points(float points);

// The interface font at baked_ui_points(points) in the current ImGui context.
// Using it before install_fonts ends the process.
[[nodiscard]] ImFont* ui_font(float points);
// A lettering family at lettering_font_points (Komika Hand's slot shows its
// stand-in, as the renderer does).
[[nodiscard]] ImFont* lettering_font(model::LetteringFont font);

}  // namespace app::fonts
