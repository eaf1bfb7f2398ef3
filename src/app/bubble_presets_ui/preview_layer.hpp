#pragma once

#include <string>

#include "base/error.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"

namespace app::bubble_presets_ui {

// The text layer the preview letters: the sample text in the preset's look,
// fitted to its text as a new bubble of the preset would be. Never stored.
[[nodiscard]] base::Result<model::Layer> preview_layer(const model::BubblePreset& preset, std::string sample_text);

}  // namespace app::bubble_presets_ui
