#pragma once

// Small text layers and stories for the bubble operation tests.

#include <cstdint>
#include <string>
#include <utility>

#include "model/layer.hpp"
#include "model/story.hpp"

namespace bubbles_test {

inline model::Layer text_layer(std::uint64_t id, std::string text, float x = 100.0f, float y = 200.0f) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Bubble " + std::to_string(id);
    layer.x = x;
    layer.y = y;
    layer.width = 240.0f;
    layer.height = 120.0f;
    model::Text t;
    t.text = std::move(text);
    t.color = {10, 20, 30, 255};
    t.size = 24.0f;
    t.bubble = true;
    t.style.shape = model::BubbleShape::Speech;
    layer.kind = std::move(t);
    return layer;
}

inline model::Text& text_of(model::Layer& layer) { return std::get<model::Text>(layer.kind); }
inline const model::Text& text_of(const model::Layer& layer) { return std::get<model::Text>(layer.kind); }

// Where a pointer of a layer ends on the chapter.
inline model::Point chapter_tip(const model::Layer& layer, const model::BubbleTail& tail) {
    return {layer.x + tail.tip.x * layer.width, layer.y + tail.tip.y * layer.height};
}

}  // namespace bubbles_test
