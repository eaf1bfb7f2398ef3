#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/story_file/background_job.hpp"
#include "model/story.hpp"
#include "platform/image_clipboard.hpp"
#include "story_file/image_store.hpp"

namespace app::reference_ui {

// What the reference-sheet worker owns: copies of the character and the
// story, and the shared bytes of those of the character's images the store
// holds.
struct ReferenceSheetJob {
    model::Asset character;
    model::Story story;
    ::story_file::ImageStore images;
    // None: the sheet goes to the clipboard; a path: a PNG file is written there.
    std::optional<std::filesystem::path> target;
    std::shared_ptr<platform::ImageClipboard> clipboard;
};

// Renders the sheet and copies or saves it; the slot's one message: a notice
// for the status line, or the failure in its own words.
[[nodiscard]] story_file::BackgroundMessage run_reference_sheet_job(const ReferenceSheetJob& job);

}  // namespace app::reference_ui
