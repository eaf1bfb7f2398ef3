#pragma once

#include <cstdint>
#include <functional>

#include "base/error.hpp"
#include "compositor/render_region.hpp"
#include "compositor/rgba_bitmap.hpp"
#include "exporter/export_types.hpp"
#include "exporter/write_slice.hpp"

namespace exporter {

// Slices rendered but not yet staged, at most: their pixels together (those of
// the largest slice a band may have, so the slices in flight hold no more
// memory than one slice of the largest size would) and their number (each has
// an encoding thread of its own).
inline constexpr std::uint64_t max_pixels_in_flight = compositor::max_region_pixels;
inline constexpr unsigned max_slices_in_flight = 8;

// The three steps of every slice. render and stage run on the calling thread,
// in slice order; encode runs on a thread of its own for each slice, so it
// must be callable on several threads at once.
struct SliceSteps {
    std::function<base::Result<compositor::RgbaBitmap>(std::uint32_t index)> render;
    std::function<EncodedSlice(const compositor::RgbaBitmap& slice)> encode;
    std::function<base::Result<void>(EncodedSlice encoded)> stage;
};

// Renders, encodes and stages the plan's slices, encoding later slices while
// earlier ones wait to be staged: the outcome is that of doing each slice's
// three steps in turn, slice after slice, stopping at the first error. A new
// slice is rendered only while the slices in flight and it stay within
// max_pixels_in_flight (one alone always may) and there are fewer than
// `max_in_flight` (at least 1). An exception from a step is raised again here
// in slice order; no thread outlives the call.
[[nodiscard]] base::Result<void> run_slice_pipeline(const ExportPlan& plan, const SliceSteps& steps,
                                                    unsigned max_in_flight = max_slices_in_flight);

}  // namespace exporter
