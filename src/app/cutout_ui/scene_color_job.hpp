#pragma once

#include <cstdint>
#include <optional>

#include "app/story_file/background_job.hpp"
#include "geometry/rect.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace app::cutout_ui {

// The mean colour of the scene behind a cut-out, owned by its worker.
struct SceneColorJob {
    model::Chapter chapter;  // only the layers below the cut-out
    ::story_file::ImageStore images;
    std::uint64_t layer_id = 0;
    geometry::Rect rect;  // the cut-out's, chapter pixels
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    bool record_undo = false;  // whether applying the colour records an undo step
};

// Where the scene is sampled, in a render of the chapter 256 pixels wide:
// 128 chapter pixels of rows starting 64 above the cut-out's centre, kept
// inside the chapter, and at most 129 columns around its centre.
struct SceneBand {
    std::uint32_t top = 0;
    std::uint32_t height = 0;
    std::uint32_t first_column = 0;
    std::uint32_t last_column = 0;  // inclusive

    friend bool operator==(const SceneBand&, const SceneBand&) = default;
};

inline constexpr std::uint32_t scene_render_width = 256;

// None for a chapter without width.
[[nodiscard]] std::optional<SceneBand> scene_band(std::uint32_t chapter_width, std::uint32_t chapter_height,
                                                  const geometry::Rect& cutout);

// Worker body: the scene colour, or "No scene color to sample".
[[nodiscard]] story_file::BackgroundMessage run_scene_color_job(const SceneColorJob& job);

}  // namespace app::cutout_ui
