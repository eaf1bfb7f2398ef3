/*
 * Draws the options row of the three brush-like tools and edits each tool's own AppState fields in
 * place. Brush gets a colour swatch, its size and the stabilizer. Content-Aware Brush gets its
 * size and the stabilizer. Motion Blur gets its size, the blur amount and a "Direction" menu in
 * place of the stabilizer. Each tool keeps a separate size field, so switching tools never carries
 * a size across.
 */
#include "app/canvas/brush_options.hpp"

#include <imgui.h>

#include <cmath>

#include "app/app_state.hpp"
#include "app/context_ui/menu_button.hpp"
#include "app/lasso_ui/direction_menu.hpp"

namespace app::canvas {

namespace {

constexpr float narrow_slider = 85.0f;

void brush_colour(model::Rgba& colour) {
    // The 0–255 channels become 0–1 floats for ColorEdit4, and the colour is written back only
    // when the picker reports a change.
    float edited[4] = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
    if (!ImGui::ColorEdit4("##brush_colour", edited,
                           ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_AlphaBar |
                               ImGuiColorEditFlags_AlphaPreviewHalf)) {
        return;
    }
    // Rounds to the nearest byte: 0.5 gives 127.5, which lround takes to 128.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); };
    colour = {byte(edited[0]), byte(edited[1]), byte(edited[2]), byte(edited[3])};
}

}  // namespace

bool has_brush_options(CanvasTool tool) {
    return tool == CanvasTool::Brush || tool == CanvasTool::ContentAwareBrush || tool == CanvasTool::MotionBlur;
}

void brush_options(AppState& state, const context_ui::MenuPaint& paint) {
    const CanvasTool tool = state.active_tool;
    if (!has_brush_options(tool)) return;
    // A 16-pixel blank gap sets this row apart from what comes before it on the same line.
    ImGui::Dummy({16.0f, 0.0f});
    ImGui::SameLine();
    if (tool == CanvasTool::Brush) {
        brush_colour(state.brush_color);
        ImGui::SameLine();
    }
    ImGui::SetNextItemWidth(narrow_slider * 1.5f);
    if (tool == CanvasTool::Brush) {
        // The Brush size tops out at 80 and the other two at 256. AlwaysClamp also clamps values
        // typed in with Ctrl+click.
        ImGui::SliderFloat("Brush size", &state.brush_size, 1.0f, 80.0f, "%.0f", ImGuiSliderFlags_AlwaysClamp);
    } else if (tool == CanvasTool::ContentAwareBrush) {
        ImGui::SliderFloat("Brush size", &state.healing_brush_size, 1.0f, 256.0f, "%.0f",
                           ImGuiSliderFlags_AlwaysClamp);
    } else {
        ImGui::SliderFloat("Brush size", &state.motion_blur_size, 1.0f, 256.0f, "%.0f", ImGuiSliderFlags_AlwaysClamp);
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(narrow_slider);
    if (tool == CanvasTool::MotionBlur) {
        ImGui::SliderFloat("Blur", &state.motion_blur_amount, 1.0f, 128.0f, "%.0f", ImGuiSliderFlags_AlwaysClamp);
        ImGui::SameLine();
        context_ui::menu_button(paint, "Direction", std::nullopt, [&] {
            lasso_ui::direction_menu(state.motion_blur_follow_stroke, state.motion_blur_angle);
        });
        return;
    }
    ImGui::SliderFloat("Stabilizer", &state.stabilizer, 0.0f, 4.0f, "%.1f", ImGuiSliderFlags_AlwaysClamp);
}

}  // namespace app::canvas
