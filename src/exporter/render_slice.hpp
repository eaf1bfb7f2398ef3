#pragma once

#include "base/error.hpp"
#include "compositor/render_region.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "model/story.hpp"

namespace exporter {

// Threads that draw one slice side by side, at most.
inline constexpr unsigned max_slice_threads = 8;

// The band `sources` were fetched for, drawn into one bitmap by several
// threads, each taking runs of compositor::render_run_rows rows in turn: the
// same pixels as compositor::render_region. The error is the one of the
// topmost run that failed.
[[nodiscard]] base::Result<compositor::RgbaBitmap> render_slice(const model::Chapter& chapter,
                                                                const compositor::RegionSources& sources);

}  // namespace exporter
