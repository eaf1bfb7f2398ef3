#include "app/lasso_ui/edge_controls.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace app::lasso_ui {

std::uint8_t alpha_from_percent(float percent) {
    return static_cast<std::uint8_t>(std::clamp(std::round(percent * 2.55f), 0.0f, 255.0f));
}

const char* contour_label(model::EdgeContour contour) {
    switch (contour) {
        case model::EdgeContour::Inside:
            return "Inside";
        case model::EdgeContour::Center:
            return "Center";
        case model::EdgeContour::Outside:
            return "Outside";
    }
    return "Center";
}

void opacity_slider(std::uint8_t& alpha) {
    float percent = static_cast<float>(alpha) / 255.0f * 100.0f;
    if (ImGui::SliderFloat("Opacity", &percent, 0.0f, 100.0f, "%.0f%%")) alpha = alpha_from_percent(percent);
}

void dot_scale_slider(model::EdgeSettings& edge) {
    if (edge.pattern != model::EdgePattern::Dotted) return;
    int scale = edge.dot_scale;
    if (ImGui::SliderInt("Dot scale", &scale, 2, 128))
        edge.dot_scale = static_cast<std::uint16_t>(std::clamp(scale, 2, 128));
}

void opaque_color_button(const char* label, model::Rgba& color) {
    float rgb[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
    if (!ImGui::ColorEdit3(label, rgb, ImGuiColorEditFlags_NoInputs)) return;
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::clamp(std::round(value * 255.0f), 0.0f, 255.0f));
    };
    color.r = byte(rgb[0]);
    color.g = byte(rgb[1]);
    color.b = byte(rgb[2]);
}

}  // namespace app::lasso_ui
