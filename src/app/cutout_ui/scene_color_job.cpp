/*
 * Computes the mean colour of the scene behind a cut-out. scene_band maps the cut-out's rectangle
 * into a render of the chapter scaled to scene_render_width columns and picks a band of rows and
 * columns around its centre. run_scene_color_job renders only those rows, averages the first three
 * channels of the chosen columns and returns a reply tagged with the job's generations, so the UI
 * side can discard a stale result.
 */
#include "app/cutout_ui/scene_color_job.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/saturating_cast.hpp"
#include "compositor/render_region.hpp"

namespace app::cutout_ui {

namespace {

constexpr float band_rows = 128.0f;  // chapter pixels
constexpr float max_half_columns = 64.0f;

}  // namespace

std::optional<SceneBand> scene_band(std::uint32_t chapter_width, std::uint32_t chapter_height,
                                    const geometry::Rect& cutout) {
    if (chapter_width == 0) return std::nullopt;
    const auto width = static_cast<float>(chapter_width);
    const float scale = static_cast<float>(scene_render_width) / width;
    // The chapter height scaled to the render width, rounded up: a 1000 x 3000 chapter gives 3000
    // * 256 / 1000 = 768 rows. The product is taken in 64 bits so a large height cannot overflow,
    // then capped to 32 bits.
    const std::uint64_t rows = (std::uint64_t{chapter_height} * scene_render_width + chapter_width - 1) / chapter_width;
    const auto total =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(rows, std::numeric_limits<std::uint32_t>::max()));

    SceneBand band;
    if (total > 0) {
        // The band starts half a band above the cut-out's centre, never above row 0: with scale
        // 0.256 and a centre at y 500, (500 - 64) * 0.256 = 111.6. The top is then kept on the
        // last row at most.
        const float wanted = std::max(0.0f, (cutout.y + cutout.height / 2.0f - band_rows / 2.0f) * scale);
        band.top = std::min(total - 1, base::saturating_cast<std::uint32_t>(wanted));
    }
    // At least one row, and never more than remain below the top: with scale 0.256 the band is
    // ceil(32.768) = 33 rows. With a total of 0 the height is 0, which the job refuses.
    band.height = std::min(total - band.top, std::max(static_cast<std::uint32_t>(std::ceil(band_rows * scale)), 1u));

    // Half the column span is a quarter of the cut-out's width in render columns, kept within 1 to
    // 64: a 400-pixel cut-out in a 1000-pixel chapter spans 102.4 columns, giving 25.6 before the
    // cast.
    const auto half = base::saturating_cast<std::uint32_t>(
        std::clamp(cutout.width / width * static_cast<float>(scene_render_width) * 0.25f, 1.0f, max_half_columns));
    // The centre column is clamped into the render's 0..255 range, so a cut-out hanging off either
    // side still samples at the edge.
    const auto centre = base::saturating_cast<std::uint32_t>(
        std::clamp((cutout.x + cutout.width / 2.0f) / width * static_cast<float>(scene_render_width), 0.0f, 255.0f));
    band.first_column = centre > half ? centre - half : 0;
    band.last_column = std::min(scene_render_width - 1, centre + half);
    return band;
}

story_file::BackgroundMessage run_scene_color_job(const SceneColorJob& job) {
    const auto band = scene_band(job.chapter.width, job.chapter.height, job.rect);
    if (!band || band->height == 0) return base::fail("No scene color to sample");
    const auto render =
        compositor::render_region_uncached(job.chapter, job.images, band->top, band->height, scene_render_width);
    if (!render) return std::unexpected(render.error());

    std::uint64_t sums[3] = {0, 0, 0};
    std::uint64_t count = 0;
    for (std::uint32_t y = 0; y < render->height; ++y) {
        // Columns past the render's width are skipped as well, so a render narrower than the band
        // cannot be read out of range.
        for (std::uint32_t x = band->first_column; x <= band->last_column && x < render->width; ++x) {
            const std::size_t at = render->byte_index(x, y);
            // Only the first three bytes of each pixel are summed; the fourth is ignored and the
            // reply's colour is always opaque.
            for (int c = 0; c < 3; ++c) sums[c] += render->pixels[at + static_cast<std::size_t>(c)];
            ++count;
        }
    }
    if (count == 0) return base::fail("No scene color to sample");
    return healing_ui::SceneColorReply{
        .story_generation = job.story_generation,
        .edit_generation = job.edit_generation,
        .chapter_id = job.chapter.id,
        .layer_id = job.layer_id,
        .color = {static_cast<std::uint8_t>(sums[0] / count), static_cast<std::uint8_t>(sums[1] / count),
                  static_cast<std::uint8_t>(sums[2] / count), 255},
        .record_undo = job.record_undo,
    };
}

}  // namespace app::cutout_ui
