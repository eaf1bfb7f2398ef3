#pragma once

// Small builders shared by the preview tests: encoded images, a repaint
// scheduler that counts requests, and a preview state wired to test queues.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/previews/preview_state.hpp"
#include "clipping/mask_checks.hpp"
#include "clipping/mask_sampling.hpp"
#include "compositor/encode_image.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/image_clip.hpp"
#include "platform/repaint_scheduler.hpp"
#include "story_file/image_store.hpp"

namespace test_support {

// A PNG of one colour, shared as the image store holds it.
inline ::story_file::ImageBytes png_of(std::uint32_t width, std::uint32_t height, model::Rgba colour) {
    auto encoded = compositor::encode_png(compositor::RgbaBitmap::filled(width, height, colour));
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(encoded.value()));
}

// A clip that keeps every pixel of a width x height image.
inline std::shared_ptr<const model::ImageClip> whole_clip(std::uint32_t width, std::uint32_t height) {
    auto mask = clipping::empty_mask(width, height).value();
    for (std::uint64_t i = 0; i < std::uint64_t{width} * height; ++i) clipping::set_mask_bit(mask, i);
    auto clip = std::make_shared<model::ImageClip>();
    clip->selection = std::make_shared<const model::SelectionMask>(std::move(mask));
    return clip;
}

// Every repaint request reads the clock once, so counting the reads counts them.
struct CountingRepaint {
    std::shared_ptr<std::atomic<int>> requests = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<platform::RepaintScheduler> scheduler = std::make_shared<platform::RepaintScheduler>(
        [count = requests] {
            count->fetch_add(1);
            return platform::MonotonicTime{} + std::chrono::hours(1);
        },
        [] {});
};

}  // namespace test_support
