/*
 * Builders for the small model layers used by the canvas tests, plus a selection-mask clip. The
 * image and brush-stroke builders start from a shape layer, so they share its id, name, place and
 * size fields before replacing the name and kind. Layers are returned by value, so tests can copy
 * and edit them freely. The clip is shared as a pointer to const.
 */
#pragma once

// Small layers for the canvas tests, in chapter pixels.

#include <memory>
#include <utility>
#include <vector>

#include "model/image_clip.hpp"
#include "model/layer.hpp"

namespace canvas_test {

inline model::Layer shape(std::uint64_t id, float x, float y, float width, float height) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Shape";
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    // Every shape gets the same solid RGBA fill; the image and stroke builders replace this kind.
    layer.kind = model::Shape{{200, 40, 40, 255}};
    return layer;
}

inline model::Layer image(std::uint64_t id, std::uint64_t asset_id, float x, float y, float width, float height) {
    model::Layer layer = shape(id, x, y, width, height);
    layer.name = "Image";
    layer.kind = model::Image{.asset_id = asset_id, .mask = {}, .clip = nullptr, .source_rect = std::nullopt};
    return layer;
}

// A mask of width x height with only the pixels of the left half selected.
inline std::shared_ptr<const model::ImageClip> left_half_clip(std::uint32_t width, std::uint32_t height) {
    // The bit count is rounded up to whole 64-bit words: a 3 by 3 mask has 9 bits and needs one
    // word. Widening width to 64 bits first keeps the product from overflowing.
    model::SelectionMask mask{width, height, std::vector<std::uint64_t>((std::uint64_t{width} * height + 63) / 64)};
    for (std::uint32_t y = 0; y < height; ++y) {
        // Only x below width / 2 is set, so an odd width leaves the middle column clear: width 5
        // selects columns 0 and 1.
        for (std::uint32_t x = 0; x < width / 2; ++x) {
            const std::uint64_t i = std::uint64_t{y} * width + x;
            // Pixels are indexed row by row; pixel i is bit i % 64 of word i / 64.
            mask.bits[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    return std::make_shared<const model::ImageClip>(
        model::ImageClip{std::make_shared<const model::SelectionMask>(std::move(mask)), {}});
}

inline model::Layer stroke(std::uint64_t id, std::vector<model::Point> points, float size) {
    // The stroke layer spans 1600 by 9600 from the origin; only its points and size tell where it
    // paints.
    model::Layer layer = shape(id, 0.0f, 0.0f, 1600.0f, 9600.0f);
    layer.name = "Brush stroke";
    layer.kind = model::Stroke{std::move(points), {0, 0, 0, 255}, size};
    return layer;
}

}  // namespace canvas_test
