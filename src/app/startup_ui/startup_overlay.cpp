/*
 * Paints the startup splash on the foreground draw list, over all windows. It draws a dark
 * full-screen backdrop, three thin rings, the author-mark image and two centred lines of text, all
 * faded by one opacity. overlay_alphas turns the opacity into three alpha bytes. Because the
 * colours are premultiplied, faded scales the text colours' channels by the opacity, and the image
 * is tinted with the content alpha in every channel. Nothing is painted without the overlay state
 * and its texture.
 */
#include "app/startup_ui/startup_overlay.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "app/app_state.hpp"
#include "app/fonts/ui_fonts.hpp"
#include "app/gfx/premultiplied.hpp"

namespace app::startup_ui {

namespace {

// The whole composition is centred 35 points above the screen centre. The offsets below are
// measured from that point.
constexpr float centre_lift = 35.0f;
constexpr float ring_radii[] = {146.0f, 178.0f, 211.0f};
constexpr float mark_side = 190.0f;
constexpr float name_offset = 132.0f;
constexpr float name_points = 28.0f;
constexpr float author_offset = 164.0f;
constexpr float author_points = 14.0f;
constexpr appearance::Color name_color{233, 234, 236, 255};
constexpr appearance::Color author_color{135, 196, 189, 255};

// Clamps before the cast, so values beyond 0..255 saturate instead of being cast out of range.
std::uint8_t to_alpha(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

// A colour of the overlay with its channels scaled by the opacity, premultiplied.
appearance::Color faded(appearance::Color color, float opacity, std::uint8_t alpha) {
    const auto scale = [opacity](std::uint8_t channel) {
        // Rounds half up. For example, channel 233 at opacity 0.5 gives floor(116.5 + 0.5) = 117.
        return to_alpha(std::floor(static_cast<float>(channel) * opacity + 0.5f));
    };
    return {scale(color.r), scale(color.g), scale(color.b), alpha};
}

void centred_text(ImDrawList& draw_list, std::string_view text, float points, ImVec2 centre, appearance::Color color) {
    ImFont* font = fonts::ui_font(points);
    // Measures the text at the font's own size and centres it on both axes around the given point.
    const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    draw_list.AddText(font, font->FontSize, {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f},
                      appearance::to_imgui_color(color), text.data(), text.data() + text.size());
}

}  // namespace

OverlayAlphas overlay_alphas(float opacity) {
    // At opacity 0.5, the background is floor(127.5) = 127, the rings are floor(7) = 7 and the
    // content is floor(128) = 128.
    return {to_alpha(std::floor(255.0f * opacity)), to_alpha(std::floor(14.0f * opacity)),
            to_alpha(std::floor(255.0f * opacity + 0.5f))};
}

void paint_startup_overlay(AppState& state, platform::GuiContext&, float opacity) {
    if (!state.startup_overlay || !state.startup_overlay->author_texture.valid()) return;
    const OverlayAlphas alphas = overlay_alphas(opacity);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImDrawList& draw_list = *ImGui::GetForegroundDrawList();
    // Clips to the full screen, without intersecting with the list's current clip rectangle.
    draw_list.PushClipRect({0.0f, 0.0f}, screen, false);

    draw_list.AddRectFilled({0.0f, 0.0f}, screen, IM_COL32(20, 24, 28, alphas.background));
    const ImVec2 centre{screen.x * 0.5f, screen.y * 0.5f - centre_lift};
    for (const float radius : ring_radii) {
        draw_list.AddCircle(centre, radius, IM_COL32(93, 190, 179, alphas.rings), 0, 1.0f);
    }
    const float half = mark_side * 0.5f;
    gfx::begin_premultiplied(draw_list);
    gfx::add_premultiplied_image(draw_list, state.startup_overlay->author_texture.imgui_id(), {centre.x - half, centre.y - half},
                                 {centre.x + half, centre.y + half}, {0.0f, 0.0f}, {1.0f, 1.0f},
                                 IM_COL32(alphas.content, alphas.content, alphas.content, alphas.content));
    gfx::end_premultiplied(draw_list);
    centred_text(draw_list, "Inkvale", name_points, {centre.x, centre.y + name_offset},
                 faded(name_color, opacity, alphas.content));
    centred_text(draw_list, "by Orlo", author_points, {centre.x, centre.y + author_offset},
                 faded(author_color, opacity, alphas.content));
    draw_list.PopClipRect();
}

}  // namespace app::startup_ui
