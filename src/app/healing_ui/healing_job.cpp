/*
 * Runs a healing job on its worker. The job's mode picks one of three healing routines over the
 * copied chapter and images. The resulting patch is encoded as PNG and wrapped in an ImageReady
 * reply. A failure from healing or from encoding is passed back as the message's error instead.
 */
#include "app/healing_ui/healing_job.hpp"

#include <memory>
#include <utility>

#include "compositor/encode_image.hpp"
#include "healing/fill_selection.hpp"
#include "healing/heal_stroke.hpp"
#include "healing/motion_blur.hpp"

namespace app::healing_ui {

namespace {

// Dispatches on the mode; the final std::get is reached only for MotionBlur, the one alternative
// left.
base::Result<healing::HealPatch> heal(const HealingJob& job) {
    if (const auto* patch = std::get_if<BrushPatch>(&job.mode)) {
        return healing::heal_stroke(job.chapter, job.images, patch->points, patch->brush_size);
    }
    if (const auto* fill = std::get_if<FillSelection>(&job.mode)) {
        if (!fill->mask) return base::fail("No selected pixels");
        return healing::fill_selection(job.chapter, job.images, *fill->mask, fill->placement);
    }
    const auto& blur = std::get<MotionBlur>(job.mode);
    return healing::motion_blur_stroke(job.chapter, job.images, blur.points, blur.brush_size, blur.distance,
                                       blur.angle);
}

}  // namespace

story_file::BackgroundMessage run_healing_job(const HealingJob& job) {
    const auto patch = heal(job);
    if (!patch) return std::unexpected(patch.error());
    auto png = compositor::encode_png(patch->image);
    if (!png) return std::unexpected(png.error());
    // The patch keeps its own pixel size and sits at its x and y, so it covers the chapter 1:1.
    // Without a source layer it is added on top, at full opacity.
    return ImageReady{
        .source_layer = std::nullopt,
        .png = std::make_shared<const std::vector<std::uint8_t>>(std::move(*png)),
        .name = job.name,
        .story_generation = job.story_generation,
        .edit_generation = job.edit_generation,
        .chapter_id = job.chapter.id,
        .width = patch->image.width,
        .height = patch->image.height,
        .rect = {static_cast<float>(patch->x), static_cast<float>(patch->y), static_cast<float>(patch->image.width),
                 static_cast<float>(patch->image.height)},
        .opacity = 1.0f,
    };
}

}  // namespace app::healing_ui
