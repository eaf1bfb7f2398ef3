#include "model/copies.hpp"

namespace model {

// Plain copies already share the immutable clip (a shared_ptr) and duplicate
// everything else; these names exist so callers state what they rely on.
Story clone_story(const Story& story) { return story; }
Asset clone_asset(const Asset& asset) { return asset; }
Layer clone_layer(const Layer& layer) { return layer; }

std::optional<BubblePreset> cloned_preset(const BubblePreset* preset) {
    if (preset == nullptr) return std::nullopt;
    return *preset;
}

std::optional<Panel> cloned_panel(const Panel* panel) {
    if (panel == nullptr) return std::nullopt;
    return *panel;
}

bool layers_equal(const Layer& a, const Layer& b) { return a == b; }
bool layer_kinds_equal(const LayerKind& a, const LayerKind& b) { return a == b; }
bool text_styles_equal(const TextStyle& a, const TextStyle& b) { return a == b; }

bool assets_differ(const Asset& a, const Asset& b) { return !(a == b); }
bool locations_differ(const BackgroundLocation& a, const BackgroundLocation& b) { return !(a == b); }
bool groups_differ(const WorldGroup& a, const WorldGroup& b) { return !(a == b); }

}  // namespace model
