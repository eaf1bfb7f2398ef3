/*
 * Builds a small story for the archive tests: a new story whose asset list holds an 8 by 4 Image
 * asset, with PNG bytes in the paired image store, and a Background asset with no stored bytes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compositor/encode_image.hpp"
#include "model/ids.hpp"
#include "model/new_story.hpp"
#include "story_file/image_store.hpp"

namespace test_archive {

// Encodes a solid, opaque bitmap of the given size as PNG bytes.
inline std::vector<std::uint8_t> png_of_size(std::uint32_t width, std::uint32_t height) {
    auto bitmap = compositor::RgbaBitmap::filled(width, height, {200, 40, 90, 255});
    return *compositor::encode_png(bitmap);
}

struct StoryWithImages {
    model::Story story;
    story_file::ImageStore images;
};

// A new story with one Image asset that has bytes and one Background asset without.
inline StoryWithImages story_with_images() {
    StoryWithImages fixture{model::new_story("Archive test", 1600, 9600), {}};
    model::Asset image;
    image.id = *model::allocate_id(fixture.story);
    image.name = "Sky";
    image.kind = model::AssetKind::Image;
    image.width = 8;
    image.height = 4;
    // The image store is keyed by asset id, and the PNG it holds matches the asset's declared 8 by
    // 4 size; the Background asset gets no store entry.
    fixture.images[image.id] = std::make_shared<const std::vector<std::uint8_t>>(png_of_size(8, 4));
    model::Asset background;
    background.id = *model::allocate_id(fixture.story);
    background.name = "Street";
    background.kind = model::AssetKind::Background;
    fixture.story.assets = {image, background};
    return fixture;
}

}  // namespace test_archive
