#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "geometry/rect.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace app::healing_ui {

// A finished healing patch or smear image, to become a new image asset and
// layer: a healing patch on top at 1:1, a smear directly below its source.
struct ImageReady {
    std::optional<std::uint64_t> source_layer;  // the smear's source layer; none for healing
    ::story_file::ImageBytes png;
    std::string name;
    std::uint64_t story_generation = 0;  // when the job started
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint32_t width = 0;  // of the image
    std::uint32_t height = 0;
    geometry::Rect rect;  // the new layer's, chapter pixels
    float opacity = 1.0f;
};

// The colour of the scene behind a cut-out, for its backing.
struct SceneColorReply {
    std::uint64_t story_generation = 0;  // when the job started
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t layer_id = 0;
    model::Rgba color;  // red, green and blue; alpha unused
    bool record_undo = false;
};

}  // namespace app::healing_ui
