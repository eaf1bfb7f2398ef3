/*
 * Builds the throwaway text layer the preset preview renders and fetches that layer's texture from
 * the preview service.
 */
#include "app/bubble_presets_ui/preview_layer.hpp"

#include <imgui.h>

#include <utility>

#include "app/previews/request_previews.hpp"
#include "bubbles/preset_application.hpp"

namespace app::bubble_presets_ui {

namespace {

constexpr float start_width = 440.0f;
constexpr float start_height = 160.0f;

}  // namespace

base::Result<model::Layer> preview_layer(const model::BubblePreset& preset, std::string sample_text) {
    model::Layer layer;
    // Starting values only; text_layer_from_preset then applies the preset to the layer, as it
    // would for a new bubble.
    layer.id = 0;
    layer.name = "Preset preview";
    layer.opacity = preset.opacity;
    layer.width = start_width;
    layer.height = start_height;
    layer.kind = model::Text{.text = std::move(sample_text),
                             .color = preset.color,
                             .size = preset.size,
                             .bubble = preset.bubble,
                             .style = preset.style};
    // An error from applying the preset is passed up as it is, so the caller never gets a layer
    // the preset failed to style.
    if (auto styled = bubbles::text_layer_from_preset(layer, preset); !styled) return std::unexpected(styled.error());
    return layer;
}

std::optional<gfx::Texture> preview_layer_texture(previews::PreviewState& previews, const platform::GuiContext& gui,
                                                  const model::Layer& layer, float scale) {
    // The scale is multiplied by the display's framebuffer scale, so on a 2x display a scale of
    // 0.5 asks for 1.0; without a ready preview there is no texture.
    const auto preview = previews::text_preview(previews, gui, layer, ImGui::GetIO().DisplayFramebufferScale.x * scale);
    if (!preview) return std::nullopt;
    return preview->texture;
}

}  // namespace app::bubble_presets_ui
