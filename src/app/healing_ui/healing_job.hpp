#pragma once

#include <cstdint>
#include <string>

#include "app/healing_ui/healing_mode.hpp"
#include "app/story_file/background_job.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace app::healing_ui {

// A healing patch, fill or motion blur over a copy of the chapter, owned by its worker.
struct HealingJob {
    model::Chapter chapter;
    ::story_file::ImageStore images;
    std::string name;  // of the result
    HealingMode mode;
    std::uint64_t story_generation = 0;
    std::uint64_t edit_generation = 0;
};

// Worker body: the patch as a PNG image placed 1:1 on the chapter, or the error.
[[nodiscard]] story_file::BackgroundMessage run_healing_job(const HealingJob& job);

}  // namespace app::healing_ui
