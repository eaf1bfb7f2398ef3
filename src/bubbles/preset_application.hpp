#pragma once

#include "base/error.hpp"
#include "model/layer.hpp"
#include "model/lettering.hpp"
#include "model/story.hpp"

namespace bubbles {

// Makes a text layer a fresh bubble of a preset: the preset's style (linked to
// it, no extra pointers), text colour, size, bubble flag and opacity; fitted
// to its text, with the main pointer where the preset puts it. Text, name, id
// and position stay. Other layers are left alone; on a fitting error the layer
// is unchanged.
[[nodiscard]] base::Result<void> text_layer_from_preset(model::Layer& layer, const model::BubblePreset& preset);

// Restyles a text layer with a preset but keeps its cluster and its pointers
// (enabled flags and tips; width and bend come from the preset), then fits it
// with every tip kept on the same chapter point. On a fitting error the layer
// is unchanged.
[[nodiscard]] base::Result<void> apply_preset_to_layer(model::Layer& layer, const model::BubblePreset& preset);

// Stores an edited preset and restyles every text layer linked to it, all or
// nothing: on an error the story is unchanged. A change that leaves the look
// as it was (a rename) touches no layer.
[[nodiscard]] base::Result<void> apply_preset_to_linked_layers(model::Story& story, model::BubblePreset preset);

}  // namespace bubbles
