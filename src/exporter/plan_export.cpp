/*
 * Computes an export plan without drawing anything. It checks the JPEG quality, copies the
 * profile's rules, works out the output size and slice count, and adds the count warnings.
 */
#include "exporter/plan_export.hpp"

#include <fmt/core.h>

#include "compositor/encode_image.hpp"
#include "compositor/render_region.hpp"
#include "exporter/export_texts.hpp"

namespace exporter {

base::Result<ExportPlan> plan_export(const ExportSettings& settings, const model::Chapter& chapter) {
    // Quality is checked even for PNG exports, so a bad value blocks every format.
    if (settings.jpeg_quality < compositor::min_jpeg_quality || settings.jpeg_quality > compositor::max_jpeg_quality) {
        return base::fail("JPEG quality must be between 1 and 100");
    }
    const ProfileRules& rules = profile_rules(settings.profile);
    ExportPlan plan;
    plan.checks_enabled = rules.checks_enabled;
    plan.byte_limit = rules.byte_limit;
    plan.output_width = rules.output_width == 0 ? chapter.width : rules.output_width;
    plan.slice_height = rules.slice_height;

    const auto height = compositor::output_height(chapter, plan.output_width);
    if (!height) return std::unexpected(height.error());
    plan.output_height = *height;

    // Ceiling division in 64 bits, so the sum cannot wrap: 3000 rows at 1280 per slice gives (3000
    // + 1279) / 1280 = 3.
    const std::uint64_t slices = (std::uint64_t{plan.output_height} + plan.slice_height - 1) / plan.slice_height;
    if (slices > max_export_files) {
        return base::fail(
            fmt::format("Export would need more than {} files; split the chapter first", max_export_files));
    }
    plan.slice_count = static_cast<std::uint32_t>(slices);
    // Total bytes is passed as 0, so only the image-count warning can fire here.
    plan.warnings = profile_warnings(settings.profile, plan.slice_count, 0);
    return plan;
}

}  // namespace exporter
