#pragma once

#include <filesystem>

#include "base/error.hpp"
#include "exporter/export_types.hpp"
#include "model/story.hpp"
#include "story_file/image_store.hpp"

namespace exporter {

// Writes the chapter into `destination` (created when missing) as numbered
// slices plus "export-report.txt". Everything is staged in a hidden folder
// inside the destination first and placed without replacing any file; on
// failure the destination keeps nothing of this export. Blocking; meant for a
// worker thread.
[[nodiscard]] base::Result<ExportReply> export_chapter(const model::Chapter& chapter,
                                                       const story_file::ImageStore& images,
                                                       const std::filesystem::path& destination,
                                                       const ExportSettings& settings);

}  // namespace exporter
