/*
 * Draws one band into a zeroed bitmap by splitting its rows into runs of
 * compositor::render_run_rows rows. Up to max_slice_threads workers claim runs in order through
 * the shared atomic counter `next`. Each run writes its result or exception into its own slot in
 * `outcomes`. The atomic `first_failed` holds the lowest run index that failed, so workers skip
 * any later run. Once the threads are done, the slots are scanned top to bottom, so the topmost
 * failure is the one rethrown or returned.
 */
#include "exporter/render_slice.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "base/parallel_work.hpp"

namespace exporter {
namespace {

// How one run ended: an error value, or an exception to be raised again on the calling thread.
struct RunOutcome {
    base::Result<void> result;
    std::exception_ptr thrown;
};

}  // namespace

base::Result<compositor::RgbaBitmap> render_slice(const model::Chapter& chapter,
                                                  const compositor::RegionSources& sources) {
    const compositor::RenderRegion& region = sources.region;
    compositor::RgbaBitmap slice = compositor::RgbaBitmap::zeroed(region.width, region.height);
    // Ceiling division, so a short last run is still counted: with 32-row runs, a height of 100
    // gives 4 runs, and the last one covers 4 rows (see the min below).
    const std::uint32_t runs = (region.height + compositor::render_run_rows - 1) / compositor::render_run_rows;
    std::vector<RunOutcome> outcomes(runs);
    std::atomic<std::uint32_t> next{0};
    // A value equal to `runs` means no run has failed yet.
    std::atomic<std::uint32_t> first_failed{runs};
    const auto work = [&] {
        for (std::uint32_t k = next.fetch_add(1); k < runs; k = next.fetch_add(1)) {
            // A skipped run keeps its default outcome, but the scan below stops at the earlier
            // failed run before reaching it.
            if (k > first_failed.load()) continue;  // a run above failed: its error is the one reported
            const std::uint32_t row = k * compositor::render_run_rows;
            const std::uint32_t rows = std::min(compositor::render_run_rows, region.height - row);
            RunOutcome& outcome = outcomes[k];
            try {
                outcome.result = compositor::render_region_into(slice, row, chapter, sources, region.top + row, rows);
            } catch (...) {
                outcome.thrown = std::current_exception();
            }
            if (!outcome.result || outcome.thrown) {
                std::uint32_t seen = first_failed.load();
                // Lowers `first_failed` to k unless another thread already stored a smaller index;
                // on a failed exchange `seen` is reloaded and compared again.
                while (k < seen && !first_failed.compare_exchange_weak(seen, k)) {
                }
            }
        }
    };

    base::run_on_threads(runs, max_slice_threads, work);

    // Slot order is row order, so the first failing slot found is the topmost failed run.
    for (RunOutcome& outcome : outcomes) {
        if (outcome.thrown) std::rethrow_exception(outcome.thrown);
        if (!outcome.result) return std::unexpected(std::move(outcome.result.error()));
    }
    return slice;
}

}  // namespace exporter
