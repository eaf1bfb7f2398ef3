/*
 * Provides the shared ImGui edge widgets, each editing a model value in place through a reference
 * and writing only when ImGui reports an edit. Colours cross between the model's bytes and ImGui's
 * 0..1 floats through byte_of. The list helpers walk fixed arrays, so the array order is the order
 * shown.
 */
#include "app/lasso_ui/edge_controls.hpp"
#include "app/appearance/color.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace app::lasso_ui {

namespace {

// The display order of the pattern and contour choices; pattern_items and contour_items walk these
// arrays.
constexpr std::array patterns{model::EdgePattern::Hard, model::EdgePattern::Dotted, model::EdgePattern::Fade};
constexpr std::array contours{model::EdgeContour::Inside, model::EdgeContour::Center, model::EdgeContour::Outside};

// Rounds, then clamps a 0..1 channel to a byte: 0.5 gives round(127.5) = 128, and 1.02 gives 260,
// clamped to 255.
std::uint8_t byte_of(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::round(value * 255.0f), 0.0f, 255.0f));
}

}  // namespace

const char* pattern_label(model::EdgePattern pattern) {
    switch (pattern) {
        case model::EdgePattern::Hard: return "Hard";
        case model::EdgePattern::Dotted: return "Dotted";
        case model::EdgePattern::Fade: return "Fade";
    }
    // Reached only when the value matches no enumerator; the label then falls back to "Hard".
    return "Hard";
}

const char* contour_label(model::EdgeContour contour) {
    switch (contour) {
        case model::EdgeContour::Inside: return "Inside";
        case model::EdgeContour::Center: return "Center";
        case model::EdgeContour::Outside: return "Outside";
    }
    return "Center";
}

void pattern_items(model::EdgePattern& pattern) {
    for (const model::EdgePattern item : patterns) {
        if (ImGui::Selectable(pattern_label(item), pattern == item)) pattern = item;
    }
}

void contour_items(model::EdgeContour& contour, bool in_row) {
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const char* label = contour_label(contours[i]);
        if (in_row && i != 0) ImGui::SameLine();
        // In a row each item is sized to its text so the items sit side by side; a zero size lets
        // a list item span the available width.
        const ImVec2 size = in_row ? ImGui::CalcTextSize(label) : ImVec2{0.0f, 0.0f};
        if (ImGui::Selectable(label, contour == contours[i], 0, size)) contour = contours[i];
    }
}

void contour_row(model::EdgeContour& contour) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Contour");
    ImGui::SameLine();
    if (!ImGui::BeginCombo("##lasso_contour", contour_label(contour))) return;
    contour_items(contour);
    ImGui::EndCombo();
}

void edge_background_row(model::Rgba& color) {
    // Alpha is neither put into the editor nor written back, so the background's opacity stays
    // with opacity_slider.
    float rgb[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
    if (ImGui::ColorEdit3("##edge_background", rgb, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel)) {
        color.r = byte_of(rgb[0]);
        color.g = byte_of(rgb[1]);
        color.b = byte_of(rgb[2]);
    }
    ImGui::SameLine();
    ImGui::TextUnformatted("Color");
}

void edge_color_row(model::Rgba& color) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Edge color");
    ImGui::SameLine();
    float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    if (!ImGui::ColorEdit4("##edge_color", rgba,
                           ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_AlphaBar |
                               ImGuiColorEditFlags_AlphaPreviewHalf)) {
        return;
    }
    const model::Rgba edited{byte_of(rgba[0]), byte_of(rgba[1]), byte_of(rgba[2]), byte_of(rgba[3])};
    if (edited != color) color = edited;
}

void opacity_slider(std::uint8_t& alpha) {
    // Shows the byte as a percentage: 128 gives 50.2, printed "50%";
    // appearance::alpha_from_percent turns an edited percentage back into a byte.
    float percent = static_cast<float>(alpha) / 255.0f * 100.0f;
    if (ImGui::SliderFloat("Opacity", &percent, 0.0f, 100.0f, "%.0f%%")) alpha = appearance::alpha_from_percent(percent);
}

void dot_scale_slider(model::EdgeSettings& edge) {
    if (edge.pattern != model::EdgePattern::Dotted) return;
    int scale = edge.dot_scale;
    if (ImGui::SliderInt("Dot scale", &scale, 2, 128)) {
        // Clamped again before narrowing to 16 bits, since a typed-in value can lie outside the
        // slider's range.
        edge.dot_scale = static_cast<std::uint16_t>(std::clamp(scale, 2, 128));
    }
}

}  // namespace app::lasso_ui
