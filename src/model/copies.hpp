#pragma once

#include <optional>
#include <vector>

#include "model/story.hpp"

namespace model {

// Independent copies; only the immutable ImageClip of image layers is shared.
[[nodiscard]] Story clone_story(const Story& story);
[[nodiscard]] Asset clone_asset(const Asset& asset);
[[nodiscard]] Layer clone_layer(const Layer& layer);
[[nodiscard]] std::optional<BubblePreset> cloned_preset(const BubblePreset* preset);
[[nodiscard]] std::optional<Panel> cloned_panel(const Panel* panel);

// Equality of every field, floats as IEEE numbers (-0.0 == 0.0, NaN never equal).
[[nodiscard]] bool layers_equal(const Layer& a, const Layer& b);
[[nodiscard]] bool layer_kinds_equal(const LayerKind& a, const LayerKind& b);
[[nodiscard]] bool text_styles_equal(const TextStyle& a, const TextStyle& b);

// True when any field differs; the record forms write back only then.
[[nodiscard]] bool assets_differ(const Asset& a, const Asset& b);
[[nodiscard]] bool locations_differ(const BackgroundLocation& a, const BackgroundLocation& b);
[[nodiscard]] bool groups_differ(const WorldGroup& a, const WorldGroup& b);

}  // namespace model
