#include "app/snippet_ui/edge_options_menu.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/lasso_ui/edge_controls.hpp"

namespace app::snippet_ui {

namespace {

constexpr model::EdgeContour contours[] = {model::EdgeContour::Inside, model::EdgeContour::Center,
                                           model::EdgeContour::Outside};

void edge_color_row(model::Rgba& color) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Edge color");
    ImGui::SameLine();
    float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    if (!ImGui::ColorEdit4("##edge_color", rgba, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_AlphaPreview)) {
        return;
    }
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::clamp(std::round(value * 255.0f), 0.0f, 255.0f));
    };
    color = {byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3])};
}

}  // namespace

void edge_options_menu(model::EdgeSettings& edge, float& stabilizer) {
    ImGui::PushID("snippet_edge");
    for (std::size_t i = 0; i < std::size(contours); ++i) {
        if (i != 0) ImGui::SameLine();
        const char* label = lasso_ui::contour_label(contours[i]);
        const ImVec2 size = ImGui::CalcTextSize(label);
        if (ImGui::Selectable(label, edge.contour == contours[i], 0, size)) edge.contour = contours[i];
    }
    lasso_ui::dot_scale_slider(edge);
    edge_color_row(edge.background);
    lasso_ui::opacity_slider(edge.background.a);
    ImGui::SliderFloat("Stabilizer", &stabilizer, 0.0f, 4.0f, "%.1f");
    ImGui::PopID();
}

}  // namespace app::snippet_ui
