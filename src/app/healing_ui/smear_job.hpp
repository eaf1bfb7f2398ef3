#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/story_file/background_job.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "geometry/rect.hpp"
#include "model/image_clip.hpp"
#include "model/layer.hpp"
#include "story_file/image_store.hpp"

namespace app::healing_ui {

// The motion smear of an image layer, owned by its worker.
struct SmearJob {
    ::story_file::ImageBytes image;   // the source layer's asset
    std::vector<model::Point> lasso;  // the source layer's lasso, normalised
    std::shared_ptr<const model::ImageClip> clip;
    std::optional<model::SourceRect> crop;
    std::uint64_t source_layer = 0;  // the result goes directly below it
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    geometry::Rect rect;  // the source layer's, chapter pixels
    float opacity = 1.0f;
    float angle = 0.0f;   // of the Motion effect, degrees
    float length = 0.0f;  // the strength factor of the smear's reach
    std::uint8_t threshold = 0;
};

// Smears are made from images at most this long on their longer side.
inline constexpr std::uint32_t max_smear_source_side = 1400;

// The part of the image a crop (normalised) shows, whole pixels grown outwards.
[[nodiscard]] compositor::RgbaBitmap crop_pixels(const compositor::RgbaBitmap& image, const model::SourceRect& crop);

// The image scaled so its longer side is at most 1400 pixels; unchanged when it is already.
[[nodiscard]] compositor::RgbaBitmap smear_working_image(const compositor::RgbaBitmap& image);

// How far the smear reaches from an image of that size: 0.15 x longer side x
// length, rounded, kept to 1..256 pixels.
[[nodiscard]] std::uint32_t smear_radius(std::uint32_t width, std::uint32_t height, float length);

// Worker body: the smear as a PNG image placed over the source layer, grown
// by the reach, or the error.
[[nodiscard]] story_file::BackgroundMessage run_smear_job(const SmearJob& job);

}  // namespace app::healing_ui
