#pragma once

#include <cstddef>
#include <vector>

#include "app/motion/motion_context.hpp"
#include "exporter/export_types.hpp"
#include "model/story.hpp"

namespace app::export_ui {

// The body of the "Export chapter" window: the chapter, the format, the
// platform profile and the JPEG quality, what the export will write, and
// "Export…", which sets `start` (disabled while `slot_taken`).
void export_window(const std::vector<model::Chapter>& chapters, std::size_t active_chapter, bool slot_taken,
                   exporter::ExportSettings& settings, bool& start, motion::MotionContext& context);

// The body of the "Export complete" window: what was written where, and the warnings.
void export_complete_window(const exporter::ExportReply& summary);

}  // namespace app::export_ui
