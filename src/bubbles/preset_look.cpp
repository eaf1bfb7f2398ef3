/*
 * Turns a text layer's look into a preset and compares two presets by look. The conversion resets
 * per-layer details (link, cluster, extra pointers, neighbours and tip), so layers that differ
 * only in those give equal looks. Import matching in import_legacy_styles relies on that.
 */
#include "bubbles/preset_look.hpp"

#include <utility>
#include <variant>

#include "model/copies.hpp"

namespace bubbles {

std::optional<model::BubblePreset> preset_from_text_layer(std::uint64_t id, std::string name,
                                                          const model::Layer& layer) {
    const auto* text = std::get_if<model::Text>(&layer.kind);
    if (text == nullptr) return std::nullopt;
    model::BubblePreset preset;
    preset.id = id;
    preset.name = std::move(name);
    preset.style = text->style;
    preset.style.preset_id.reset();
    preset.style.cluster_id.reset();
    preset.style.extra_tails.clear();
    preset.style.neighbours.clear();
    preset.style.tail.enabled = true;
    preset.style.tail.tip = model::BubbleTail{}.tip;
    preset.style.auto_fit = true;
    preset.color = text->color;
    preset.size = text->size;
    preset.bubble = text->bubble;
    preset.opacity = layer.opacity;
    return preset;
}

// Floats are compared exactly, so opacities of 1.0 and 1.0000001 count as different looks.
bool preset_looks_equal(const model::BubblePreset& a, const model::BubblePreset& b) {
    return model::text_styles_equal(a.style, b.style) && a.color == b.color && a.size == b.size &&
           a.bubble == b.bubble && a.opacity == b.opacity;
}

}  // namespace bubbles
