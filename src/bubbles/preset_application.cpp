/*
 * Applies a bubble preset's look to text layers in three ways. It can make a fresh bubble, restyle
 * a layer while keeping its cluster and pointers, or restyle every layer linked to an edited
 * preset. Each works on a copy and commits only after fit_layer_to_text succeeds. The story-wide
 * version restyles copies of all linked layers first and writes them back only when all succeed.
 */
#include "bubbles/preset_application.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "bubbles/fit_layer_to_text.hpp"
#include "bubbles/preset_look.hpp"

namespace bubbles {

namespace {

// Gives a text layer the preset's colour, size, bubble flag and opacity and
// the given style.
void take_preset_look(model::Layer& layer, model::Text& text, const model::BubblePreset& preset,
                      model::TextStyle style) {
    text.style = std::move(style);
    text.color = preset.color;
    text.size = preset.size;
    text.bubble = preset.bubble;
    layer.opacity = preset.opacity;
}

// The preset's style with its link set to the preset's id, so layers styled from it stay linked.
model::TextStyle linked_style(const model::BubblePreset& preset) {
    model::TextStyle style = preset.style;
    style.preset_id = preset.id;
    return style;
}

}  // namespace

base::Result<void> text_layer_from_preset(model::Layer& layer, const model::BubblePreset& preset) {
    if (!std::holds_alternative<model::Text>(layer.kind)) return {};
    model::Layer restyled = layer;
    auto& text = std::get<model::Text>(restyled.kind);
    model::TextStyle style = linked_style(preset);
    style.extra_tails.clear();
    take_preset_look(restyled, text, preset, std::move(style));
    if (auto fitted = fit_layer_to_text(restyled); !fitted) return fitted;
    // The tip is set after fitting, because fitting moves the tip to keep its old chapter point,
    // which would replace the preset's tip.
    std::get<model::Text>(restyled.kind).style.tail.tip = preset.style.tail.tip;
    layer = std::move(restyled);
    return {};
}

base::Result<void> apply_preset_to_layer(model::Layer& layer, const model::BubblePreset& preset) {
    if (!std::holds_alternative<model::Text>(layer.kind)) return {};
    model::Layer restyled = layer;
    auto& text = std::get<model::Text>(restyled.kind);
    const model::TextStyle& own = text.style;
    model::TextStyle style = linked_style(preset);
    // Only the cluster, the main pointer's enabled flag and tip, and the extra pointers come from
    // the layer; everything else comes from the preset.
    style.cluster_id = own.cluster_id;
    style.tail.enabled = own.tail.enabled;
    style.tail.tip = own.tail.tip;
    style.extra_tails = own.extra_tails;
    // Extra pointers keep their tips and flags but take the preset's main-pointer width and bend.
    for (model::BubbleTail& extra : style.extra_tails) {
        extra.width = preset.style.tail.width;
        extra.bend = preset.style.tail.bend;
    }
    take_preset_look(restyled, text, preset, std::move(style));
    if (auto fitted = fit_layer_to_text(restyled); !fitted) return fitted;
    layer = std::move(restyled);
    return {};
}

base::Result<void> apply_preset_to_linked_layers(model::Story& story, model::BubblePreset preset) {
    const auto stored = std::find_if(story.bubble_presets.begin(), story.bubble_presets.end(),
                                     [&preset](const model::BubblePreset& p) { return p.id == preset.id; });
    if (stored == story.bubble_presets.end()) return base::fail("This bubble preset is no longer in the story");
    // Link, extra pointers and tip are reset and auto-fit is turned on before the look is compared
    // with the stored preset.
    preset.style.preset_id.reset();
    preset.style.extra_tails.clear();
    preset.style.tail.tip = model::BubbleTail{}.tip;
    preset.style.auto_fit = true;
    // An equal look, as after a rename, is stored without touching any layer.
    if (preset_looks_equal(*stored, preset)) {
        *stored = std::move(preset);
        return {};
    }
    struct Restyled {
        std::size_t chapter;
        std::size_t layer;
        model::Layer copy;
    };
    std::vector<Restyled> restyled;
    for (std::size_t c = 0; c < story.chapters.size(); ++c) {
        const auto& layers = story.chapters[c].layers;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const auto* text = std::get_if<model::Text>(&layers[l].kind);
            // Compares the layer's optional link with the id, so unlinked layers never match.
            if (text == nullptr || text->style.preset_id != preset.id) continue;
            model::Layer copy = layers[l];
            // Any failure returns before the preset or any layer is written.
            if (auto applied = apply_preset_to_layer(copy, preset); !applied) return applied;
            restyled.push_back({c, l, std::move(copy)});
        }
    }
    *stored = std::move(preset);
    // The recorded indices still hold because nothing changed the layer lists between the scan and
    // this write.
    for (auto& entry : restyled) story.chapters[entry.chapter].layers[entry.layer] = std::move(entry.copy);
    return {};
}

}  // namespace bubbles
