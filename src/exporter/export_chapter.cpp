/*
 * Exports a chapter as image slices plus a report through a staged commit. export_chapter plans
 * the export, prepares the folder and creates staging. It then runs the slice pipeline with three
 * steps: draw slice k, encode it, and stage it. Afterwards it totals the bytes, builds the reply
 * and report, stages the report, and commits all staged files together. The staging object removes
 * its files when it goes out of scope, after the commit has linked or copied them.
 */
#include "exporter/export_chapter.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <system_error>

#include "base/os_error.hpp"
#include "compositor/render_region.hpp"
#include "exporter/commit_export.hpp"
#include "exporter/export_staging.hpp"
#include "exporter/export_texts.hpp"
#include "exporter/image_streams.hpp"
#include "exporter/plan_export.hpp"
#include "exporter/render_slice.hpp"
#include "exporter/slice_pipeline.hpp"
#include "exporter/write_slice.hpp"

namespace exporter {
namespace {

// Creates the folder and resolves it to a canonical path, which becomes the reply's destination.
// Only the report name and the first slice name are checked here, so common conflicts fail before
// any rendering; commit_staged_files checks every name again.
base::Result<std::filesystem::path> prepare_destination(const std::filesystem::path& destination, ExportFormat format) {
    std::error_code error;
    std::filesystem::create_directories(destination, error);
    if (error) return std::unexpected(base::os_error(error.value()).context("Cannot create export directory"));
    std::filesystem::path folder = std::filesystem::canonical(destination, error);
    if (error) return std::unexpected(base::os_error(error.value()).context("Cannot resolve export directory"));

    if (name_taken(folder / report_file_name)) {
        return base::fail("An export report already exists in this folder; choose another folder");
    }
    const std::filesystem::path first = folder / slice_file_name(0, format);
    if (name_taken(first)) {
        return std::unexpected(existing_file_error(first));
    }
    return folder;
}

}  // namespace

base::Result<ExportReply> export_chapter(const model::Chapter& chapter, const story_file::ImageStore& images,
                                         const std::filesystem::path& destination, const ExportSettings& settings) {
    const auto plan = plan_export(settings, chapter);
    if (!plan) return std::unexpected(plan.error());
    auto folder = prepare_destination(destination, settings.format);
    if (!folder) return std::unexpected(std::move(folder.error()));
    auto staging = create_export_staging(*folder);
    if (!staging) return std::unexpected(std::move(staging.error()));

    std::vector<ExportedFile> files;
    compositor::RenderCache cache;
    ImageStreams streams;
    // The images each slice in flight was drawn from, until it is staged.
    std::map<std::uint32_t, compositor::RegionSources> drawn_from;
    const auto band = [&](std::uint32_t k) {
        // Bands are slice_height tall, except the last. For example, output height 2500 with
        // slices of 1000 gives band 2 top 2000 and height 500.
        const std::uint32_t top = k * plan->slice_height;
        return compositor::RenderRegion{top, std::min(plan->slice_height, plan->output_height - top),
                                        plan->output_width};
    };
    const auto draw = [&](std::uint32_t k, compositor::RegionSources sources) -> base::Result<compositor::RgbaBitmap> {
        auto slice = render_slice(chapter, sources);
        // Sources are recorded only for successful draws; the stage step looks them up by index.
        if (slice) drawn_from[k] = std::move(sources);
        return slice;
    };
    // Slice k drawn as if alone: once every decoding has ended, an image that
    // failed is decoded again by the renderer, which meets its error in layer
    // order among the slice's other errors.
    const auto draw_alone = [&](std::uint32_t k) -> base::Result<compositor::RgbaBitmap> {
        // Dropping failed images from the cache makes region_sources decode them again.
        streams.drop_failed(cache);
        const compositor::RenderRegion r = band(k);
        auto sources = compositor::region_sources(chapter, images, r.top, r.height, r.width, cache);
        if (!sources) return std::unexpected(std::move(sources.error()));
        return draw(k, std::move(*sources));
    };
    // Captures copies of the settings and of the plan's check flag and byte limit.
    const auto encode = [settings, checks = plan->checks_enabled,
                         limit = plan->byte_limit](const compositor::RgbaBitmap& slice) {
        return encode_slice_parts(slice, settings, checks, limit);
    };
    // The stage step derives k by counting its calls, so it assumes slices reach it in index
    // order.
    std::uint32_t next_to_stage = 0;
    const SliceSteps steps{[&](std::uint32_t k) -> base::Result<compositor::RgbaBitmap> {
                               const compositor::RenderRegion r = band(k);
                               streams.start(chapter, images, r.top, r.height, r.width, cache);
                               auto sources =
                                   compositor::region_sources(chapter, images, r.top, r.height, r.width, cache);
                               // Fast path: draw once the streamed images have the needed rows.
                               // Otherwise the slice is redrawn alone.
                               if (sources && streams.wait_for_rows(chapter, *sources)) {
                                   if (auto slice = draw(k, std::move(*sources)); slice) return slice;
                               }
                               return draw_alone(k);
                           },
                           encode,
                           [&](EncodedSlice encoded) -> base::Result<void> {
                               const std::uint32_t k = next_to_stage++;
                               // extract removes the entry, so each recorded slice is settled
                               // once.
                               auto node = drawn_from.extract(k);
                               if (!node.empty() && !streams.settle(node.mapped())) {
                                   // An image failed after this slice had its rows: the slice ends as if drawn alone.
                                   auto slice = draw_alone(k);
                                   if (!slice) return std::unexpected(std::move(slice.error()));
                                   // draw_alone stores its sources at k through draw, so that
                                   // entry is removed again.
                                   drawn_from.erase(k);
                                   encoded = encode(*slice);
                               }
                               return stage_slice_parts(std::move(encoded), settings, *folder, *staging, files);
                           }};
    if (auto done = run_slice_pipeline(*plan, steps); !done) return std::unexpected(std::move(done.error()));

    ExportReply reply;
    for (const ExportedFile& file : files) reply.total_bytes += file.byte_len;
    // The warnings depend on the profile, file count and total bytes.
    reply.warnings = profile_warnings(settings.profile, files.size(), reply.total_bytes);
    reply.files = std::move(files);
    reply.destination = *folder;
    reply.report_path = *folder / report_file_name;
    reply.no_warnings = reply.warnings.empty();
    reply.format = settings.format;
    reply.profile = settings.profile;

    const std::string report = export_report_text(chapter.name, reply);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(report.data());
    // The report is staged after every slice, so the commit places it last in staging order.
    if (auto staged = write_staged_file(*staging, report_file_name, {bytes, report.size()}); !staged) {
        return std::unexpected(std::move(staged.error()));
    }
    if (auto committed = commit_staged_files(*staging, *folder); !committed) {
        return std::unexpected(std::move(committed.error()));
    }
    return reply;
}

}  // namespace exporter
