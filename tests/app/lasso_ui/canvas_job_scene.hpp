#pragma once

// A story with one chapter and image layers, for the tests of the canvas's
// selection, healing, scene-colour and snippet jobs; and bounded waits for
// the replies of their workers.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "geometry/rect.hpp"
#include "model/ids.hpp"
#include "model/selection_mask.hpp"

namespace test_support {

// A state whose story has one active chapter of the given size, past the start screen.
inline void open_chapter(app::AppState& state, std::uint32_t width = 1000, std::uint32_t height = 2000) {
    state.story = model::Story{};
    model::Chapter chapter;
    chapter.id = *model::allocate_id(state.story);
    chapter.name = "Chapter 1";
    chapter.width = width;
    chapter.height = height;
    state.story.chapters.push_back(std::move(chapter));
    state.active_chapter = 0;
    state.start_screen = false;
}

// An asset holding the bitmap as PNG bytes.
inline std::uint64_t add_asset(app::AppState& state, const compositor::RgbaBitmap& bitmap,
                               model::AssetKind kind = model::AssetKind::Image, std::string name = "Picture") {
    model::Asset asset;
    asset.id = *model::allocate_id(state.story);
    asset.name = std::move(name);
    asset.kind = kind;
    asset.width = bitmap.width;
    asset.height = bitmap.height;
    state.story.assets.push_back(asset);
    state.image_store[asset.id] =
        std::make_shared<const std::vector<std::uint8_t>>(compositor::encode_png(bitmap).value());
    return asset.id;
}

// An image layer of the asset over `rect`, added on top of the active chapter.
inline model::Layer& add_image_layer(app::AppState& state, std::uint64_t asset_id, geometry::Rect rect) {
    model::Layer layer;
    layer.id = *model::allocate_id(state.story);
    layer.name = "Image";
    layer.x = rect.x;
    layer.y = rect.y;
    layer.width = rect.width;
    layer.height = rect.height;
    layer.kind = model::Image{asset_id, {}, nullptr, std::nullopt};
    auto& layers = state.story.chapters[state.active_chapter].layers;
    layers.push_back(std::move(layer));
    return layers.back();
}

// A bitmap of two colours: `left` on columns below `split`, `right` from it on.
inline compositor::RgbaBitmap two_colours(std::uint32_t width, std::uint32_t height, std::uint32_t split,
                                          model::Rgba left, model::Rgba right) {
    compositor::RgbaBitmap bitmap = compositor::RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) bitmap.set(x, y, x < split ? left : right);
    }
    return bitmap;
}

// The mask's bits as rows of '#' (set) and '.', top row first.
inline std::vector<std::string> mask_rows(const model::SelectionMask& mask) {
    std::vector<std::string> rows(mask.height, std::string(mask.width, '.'));
    for (std::uint32_t y = 0; y < mask.height; ++y) {
        for (std::uint32_t x = 0; x < mask.width; ++x) {
            const std::uint64_t i = std::uint64_t{y} * mask.width + x;
            if ((mask.bits[i / 64] >> (i % 64)) & 1u) rows[y][x] = '#';
        }
    }
    return rows;
}

// A mask of the given rows of '#' and '.'.
inline model::SelectionMask mask_of(const std::vector<std::string>& rows) {
    model::SelectionMask mask;
    mask.height = static_cast<std::uint32_t>(rows.size());
    mask.width = rows.empty() ? 0 : static_cast<std::uint32_t>(rows.front().size());
    mask.bits.assign((std::uint64_t{mask.width} * mask.height + 63) / 64, 0);
    for (std::uint32_t y = 0; y < mask.height; ++y) {
        for (std::uint32_t x = 0; x < mask.width; ++x) {
            const std::uint64_t i = std::uint64_t{y} * mask.width + x;
            if (rows[y][x] == '#') mask.bits[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    return mask;
}

// Calls `poll` until `done` holds; false when it still does not after a
// generous while (a worker that never answers).
inline bool poll_until(const std::function<bool()>& done, const std::function<void()>& poll) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        poll();
    }
    return true;
}

}  // namespace test_support
