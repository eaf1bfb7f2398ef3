#pragma once

// Small images and a wait for the background slot, for the file, import and
// clipboard tests.

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/app_state.hpp"
#include "app/story_file/file_requests.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/layer.hpp"

namespace test_support {

// A bitmap whose every pixel differs, alpha included, so mix-ups show.
inline compositor::RgbaBitmap patterned_bitmap(std::uint32_t width, std::uint32_t height) {
    compositor::RgbaBitmap bitmap = compositor::RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            bitmap.set(x, y, {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + x),
                              static_cast<std::uint8_t>(x * y + 11), static_cast<std::uint8_t>(255 - (x + y) * 9)});
        }
    }
    return bitmap;
}

inline std::vector<std::uint8_t> png_bytes(std::uint32_t width, std::uint32_t height) {
    return compositor::encode_png(patterned_bitmap(width, height)).value();
}

// An image layer of the asset, opaque, without lasso, clip or crop.
inline model::Layer image_layer(std::uint64_t id, std::uint64_t asset_id) {
    model::Layer layer;
    layer.id = id;
    model::Image image;
    image.asset_id = asset_id;
    layer.kind = std::move(image);
    return layer;
}

// Polls the slot the way the frame update does until its job has replied;
// false when it has not after a generous while.
inline bool finish_background_job(app::AppState& state, platform::GuiContext& gui) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (state.background_job) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app::story_file::poll_background_job(state, gui);
    }
    return true;
}

}  // namespace test_support
