#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/image_clip.hpp"
#include "model/lettering.hpp"
#include "model/values.hpp"

namespace model {

// A burst of light rays around the centre of the layer's rect.
struct Glint {
    float angle = 0.0f;
    Rgba color{220, 245, 255, 255};
    float glow = 0.5f;
    std::uint8_t rays = 4;

    friend bool operator==(const Glint&, const Glint&) = default;
};

// Motion lines; also the settings of a smear made from another layer.
struct Motion {
    std::uint64_t source_layer = 0;  // 0: no source layer
    float angle = 0.0f;
    float length = 0.7f;
    std::uint16_t density = 32;
    Rgba color{20, 25, 35, 220};
    float thickness = 1.5f;
    std::uint8_t smear_threshold = 70;

    friend bool operator==(const Motion&, const Motion&) = default;
};

// Curved wind lines.
struct Wind {
    float angle = -25.0f;
    float curve = 0.2f;
    std::uint16_t density = 48;
    float length = 0.8f;
    Rgba color{235, 248, 255, 210};
    float thickness = 1.1f;

    friend bool operator==(const Wind&, const Wind&) = default;
};

using LayerEffect = std::variant<Glint, Motion, Wind>;

// A crop of an image as fractions of its width and height.
struct SourceRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    friend bool operator==(const SourceRect&, const SourceRect&) = default;
};

// The kinds of a layer, in variant-index order.
struct Effect {
    LayerEffect effect;

    friend bool operator==(const Effect&, const Effect&) = default;
};

struct Image {
    std::uint64_t asset_id = 0;
    std::vector<Point> mask;  // lasso over the shown area, normalised 0..1; empty: none
    std::shared_ptr<const ImageClip> clip;  // shared and immutable; null: none
    std::optional<SourceRect> source_rect;

    // Compares the clip by contents, not by pointer.
    friend bool operator==(const Image& a, const Image& b);
};

struct Stroke {
    std::vector<Point> points;  // offsets in chapter pixels from the layer's (x, y)
    Rgba color;
    float size = 0.0f;

    friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct Text {
    std::string text;
    Rgba color;
    float size = 0.0f;
    bool bubble = false;
    TextStyle style;

    friend bool operator==(const Text&, const Text&) = default;
};

struct Shape {
    Rgba color;

    friend bool operator==(const Shape&, const Shape&) = default;
};

using LayerKind = std::variant<Effect, Image, Stroke, Text, Shape>;

// One canvas object; later layers of a chapter are drawn on top.
struct Layer {
    std::uint64_t id = 0;
    std::string name;
    bool visible = true;
    bool locked = false;
    float opacity = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    LayerKind kind;

    friend bool operator==(const Layer&, const Layer&) = default;
};

}  // namespace model
