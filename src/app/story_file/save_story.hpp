#pragma once

#include <filesystem>

#include "model/story.hpp"
#include "platform/file_dialogs.hpp"
#include "story_file/image_store.hpp"

namespace app {
struct AppState;
}

namespace app::story_file {

// The filter of the dialogs that open and save stories.
[[nodiscard]] platform::FileFilter story_file_filter();

// The name a story is written under: the last extension becomes "inkv" (one
// is added when there is none); an "inkv" extension in any case is kept.
[[nodiscard]] std::filesystem::path with_story_extension(std::filesystem::path chosen);

// The entries of `images` that belong to an asset of `story`; the bytes are shared.
[[nodiscard]] ::story_file::ImageStore collect_story_images(const model::Story& story,
                                                           const ::story_file::ImageStore& images);

// Starts writing the story on a worker: to a path asked for when `save_as`
// or when the story has none, else to its own path. False when nothing was
// started (a job holds the slot, or the user cancelled).
bool save_story(AppState& state, bool save_as);

}  // namespace app::story_file
