#pragma once

#include "base/error.hpp"
#include "exporter/export_types.hpp"
#include "model/story.hpp"

namespace exporter {

// The size, slicing and count warnings of exporting `chapter` with `settings`.
// Pure and cheap: the export window asks for it every frame.
[[nodiscard]] base::Result<ExportPlan> plan_export(const ExportSettings& settings, const model::Chapter& chapter);

}  // namespace exporter
