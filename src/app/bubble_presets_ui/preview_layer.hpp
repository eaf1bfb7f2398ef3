#pragma once

#include <optional>
#include <string>

#include "app/gfx/texture_service.hpp"
#include "app/previews/preview_state.hpp"
#include "base/error.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"

namespace platform {
struct GuiContext;
}

namespace app::bubble_presets_ui {

// The text layer the preview letters: the sample text in the preset's look,
// fitted to its text as a new bubble of the preset would be. Never stored.
[[nodiscard]] base::Result<model::Layer> preview_layer(const model::BubblePreset& preset, std::string sample_text);

// The rendered preview layer drawn at `scale` points per layer pixel, once the
// preview worker has it (asked for at the display's pixel density).
[[nodiscard]] std::optional<gfx::Texture> preview_layer_texture(previews::PreviewState& previews,
                                                                const platform::GuiContext& gui,
                                                                const model::Layer& layer, float scale);

}  // namespace app::bubble_presets_ui
