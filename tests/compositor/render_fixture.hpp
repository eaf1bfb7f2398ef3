/*
 * Builds inputs for the render tests as inline header functions. Every layer helper starts from
 * base_layer, which sets the id, a name made from the id, and the rect, and then stores one
 * variant in layer.kind. png_of turns a bitmap into the shared encoded bytes an image store entry
 * holds. chapter wraps a layer list into a chapter of the given size.
 */
#pragma once

// Layers, images and a chapter for the band renderer tests and benchmark.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace render_fixture {

// Every other field, such as opacity and visibility, keeps the model's default.
inline model::Layer base_layer(std::uint64_t id, float x, float y, float width, float height) {
    model::Layer layer;
    layer.id = id;
    layer.name = "Layer " + std::to_string(id);
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    return layer;
}

inline model::Layer shape_layer(std::uint64_t id, float x, float y, float width, float height, model::Rgba colour,
                                float opacity = 1.0f) {
    model::Layer layer = base_layer(id, x, y, width, height);
    layer.opacity = opacity;
    layer.kind = model::Shape{colour};
    return layer;
}

inline model::Layer image_layer(std::uint64_t id, std::uint64_t asset, float x, float y, float width, float height) {
    model::Layer layer = base_layer(id, x, y, width, height);
    model::Image image;
    image.asset_id = asset;
    layer.kind = std::move(image);
    return layer;
}

inline model::Layer stroke_layer(std::uint64_t id, float x, float y, std::vector<model::Point> points,
                                 model::Rgba colour, float size) {
    // The rect is zero-sized; the stroke's points, colour and size carry the drawing.
    model::Layer layer = base_layer(id, x, y, 0.0f, 0.0f);
    layer.kind = model::Stroke{std::move(points), colour, size};
    return layer;
}

inline model::Layer effect_layer(std::uint64_t id, float x, float y, float width, float height) {
    model::Layer layer = base_layer(id, x, y, width, height);
    layer.kind = model::Effect{model::Glint{}};
    return layer;
}

// A modern bubble (Rounded: its text area is the rect less the padding).
inline model::Layer bubble_layer(std::uint64_t id, std::string text, float x, float y, float width, float height) {
    model::Layer layer = base_layer(id, x, y, width, height);
    model::Text t;
    t.text = std::move(text);
    t.color = {20, 20, 30, 255};
    t.size = 28.0f;
    t.bubble = true;
    t.style.modern_layout = true;
    t.style.shape = model::BubbleShape::Rounded;
    t.style.fill = {250, 240, 200, 255};
    t.style.outline = {40, 30, 90, 255};
    t.style.outline_width = 3.0f;
    layer.kind = std::move(t);
    return layer;
}

// std::get throws std::bad_variant_access when the layer holds no Text, so these suit only layers
// built by bubble_layer or otherwise known to be text.
inline model::Text& text_of(model::Layer& layer) { return std::get<model::Text>(layer.kind); }
inline const model::Text& text_of(const model::Layer& layer) { return std::get<model::Text>(layer.kind); }

inline story_file::ImageBytes png_of(const compositor::RgbaBitmap& bitmap) {
    auto bytes = compositor::encode_png(bitmap);
    // The encoded bytes move into a shared const vector, the form image store entries take, so a
    // test can put the result straight into a store.
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
}

// Four uniform quadrants, each q x q pixels: red, green / blue, half-transparent yellow.
inline compositor::RgbaBitmap quadrant_image(std::uint32_t q) {
    compositor::RgbaBitmap image = compositor::RgbaBitmap::zeroed(2 * q, 2 * q);
    for (std::uint32_t y = 0; y < 2 * q; ++y) {
        for (std::uint32_t x = 0; x < 2 * q; ++x) {
            // x >= q and y >= q pick the quadrant. The yellow quadrant's alpha of 128 lets tests
            // check how partial transparency blends over the background.
            const bool right = x >= q;
            const bool lower = y >= q;
            image.set(x, y,
                      !lower ? (right ? model::Rgba{0, 200, 0, 255} : model::Rgba{220, 0, 0, 255})
                             : (right ? model::Rgba{250, 250, 0, 128} : model::Rgba{0, 0, 210, 255}));
        }
    }
    return image;
}

inline model::Chapter chapter(std::uint32_t width, std::uint32_t height, std::vector<model::Layer> layers) {
    model::Chapter c;
    // Id and name are fixed; only the size and the layers vary between tests.
    c.id = 1;
    c.name = "Chapter";
    c.width = width;
    c.height = height;
    c.layers = std::move(layers);
    return c;
}

}  // namespace render_fixture
