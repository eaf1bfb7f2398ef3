/*
 * Draws Fit mode: a white card over `inner` with the bubble's texture centred on it, scaled to
 * fit, or a placeholder when there is no texture.
 */
#include "app/bubble_presets_ui/fit_preview.hpp"

#include <optional>

#include "app/bubble_presets_ui/preview_geometry.hpp"
#include "app/bubble_presets_ui/preview_layer.hpp"
#include "app/previews/paint_texture_or_placeholder.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float card_radius = 1.0f;

}  // namespace

void fit_preview(previews::PreviewState& previews, const platform::GuiContext& gui, const model::Layer& layer,
                 const geometry::Rect& bounds, const ImRect& inner) {
    // The scale comes from the card's size and the bubble's bounds; the texture is requested at
    // that same scale.
    const float scale = fit_preview_scale(inner.GetSize(), bounds);
    const std::optional<gfx::Texture> texture = preview_layer_texture(previews, gui, layer, scale);

    const ImVec2 size{bounds.width * scale, bounds.height * scale};
    const ImVec2 centre = inner.GetCenter();
    // Centres the bubble on the card: a 200 by 100 bubble in a card centred at (300, 250) starts
    // at (200, 200).
    const ImVec2 min{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f};
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // Clipped to the card, so nothing painted here reaches past it.
    painter.PushClipRect(inner.Min, inner.Max, true);
    painter.AddRectFilled(inner.Min, inner.Max, IM_COL32_WHITE, card_radius);
    previews::paint_texture_or_placeholder(painter, texture, min, {min.x + size.x, min.y + size.y});
    painter.PopClipRect();
}

}  // namespace app::bubble_presets_ui
