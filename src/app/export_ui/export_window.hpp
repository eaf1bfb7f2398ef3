#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/motion/motion_context.hpp"
#include "base/error.hpp"
#include "exporter/export_types.hpp"
#include "model/story.hpp"

namespace app::export_ui {

// The content widths of the two windows, in points.
inline constexpr float export_window_width = 480.0f;
inline constexpr float export_complete_width = 500.0f;

// The body of the "Export chapter" window: the active chapter's name, the
// platform and the format (with the JPEG quality), what the export will
// write, and "Export…", which sets `start` (disabled while `slot_taken`,
// left out while the plan fails).
void export_window(const std::vector<model::Chapter>& chapters, std::size_t active_chapter, bool slot_taken,
                   exporter::ExportSettings& settings, bool& start, motion::MotionContext& context);

// "WEBTOON", "Tapas" and "Original width" in a row, the current one selected.
void platform_choice(exporter::ExportProfile& profile);
// "PNG" and "JPEG", the current one selected.
void format_choice(exporter::ExportFormat& format);
// The plan in its box: the width and the least number of images, and the
// collapsible "Details".
void plan_summary(const exporter::ExportPlan& plan, motion::MotionContext& context);
// The total height, the slice height and, for a platform with one, the file size limit.
void plan_details(const exporter::ExportPlan& plan);

// The body of the "Export complete" window over the summary in
// `last_export` (which must hold one): what was written, whether the
// platform's checks passed, where, and "Copy path" / "Done" ("Done" empties
// `last_export`).
void export_complete_window(std::optional<exporter::ExportReply>& last_export, motion::MotionContext& context);

// "Copy path" (which puts the folder's path on the clipboard) and "Done".
void export_complete_buttons(const exporter::ExportReply& summary, bool& done, motion::MotionContext& context);

// The headline of a finished export: "{} images · {:.2} MB".
[[nodiscard]] std::string export_headline(const exporter::ExportReply& summary);

}  // namespace app::export_ui
