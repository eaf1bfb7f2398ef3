#pragma once

#include <cstdint>
#include <string>

#include "compositor/rgba_bitmap.hpp"
#include "model/values.hpp"
#include "story_file/image_store.hpp"

namespace app::healing_ui {

// A patch of the healing tools, placed 1:1 on top of the chapter.
struct HealingReply {
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    ::story_file::ImageBytes png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string name;
};

// A smear image, placed directly below its source layer.
struct SmearReply {
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t chapter_id = 0;
    std::uint64_t source_layer_id = 0;
    ::story_file::ImageBytes png;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float x = 0.0f;
    float y = 0.0f;
    float layer_width = 0.0f;
    float layer_height = 0.0f;
};

// The colour of the scene behind a cut-out, for its backing.
struct SceneColorReply {
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
    std::uint64_t layer_id = 0;
    model::Rgba color;
    bool record_undo = false;
};

}  // namespace app::healing_ui
