/*
 * Builds the user-facing texts of an export: platform warnings about image count and total size, a
 * megabyte string, a one-line status and the full report. The report is built top to bottom into
 * one string. It reuses status_line, which in turn uses megabytes_text, and adds a paragraph for
 * each profile. Warnings are taken from the reply and are not recomputed here.
 */
#include "exporter/export_texts.hpp"

#include <fmt/core.h>

namespace exporter {

std::vector<std::string> profile_warnings(ExportProfile profile, std::uint64_t image_count, std::uint64_t total_bytes) {
    std::vector<std::string> warnings;
    // Only the Webtoon profile has episode limits, so every other profile gets an empty list.
    if (profile != ExportProfile::Webtoon) return warnings;
    // The limits are inclusive: 100 images or exactly 20,000,000 bytes raise nothing, while 101
    // images does.
    if (image_count > webtoon_max_images) {
        warnings.push_back(fmt::format(
            "This chapter needs {} images, exceeding WEBTOON's 100-image episode limit. Divide the chapter into "
            "shorter episodes; JPEG may also reduce extra splits.",
            image_count));
    }
    if (total_bytes > webtoon_max_total_bytes) {
        warnings.push_back(fmt::format(
            "These images total {} MB, exceeding WEBTOON's 20 MB episode limit. Export as JPEG at a lower chosen "
            "quality or divide the chapter into shorter episodes.",
            megabytes_text(total_bytes)));
    }
    return warnings;
}

std::string megabytes_text(std::uint64_t bytes) {
    // Integer hundredths, so 2,005,000 bytes reads 2.01 and not what a binary
    // fraction of 2.005 happens to round to.
    constexpr std::uint64_t hundredth = 10'000;
    // Rounds half up on the remainder: 19,995,000 bytes gives 1999 hundredths, plus one for the
    // remainder of 5,000, so 2000, printed as "20.00".
    const std::uint64_t hundredths = bytes / hundredth + (bytes % hundredth >= hundredth / 2 ? 1 : 0);
    return fmt::format("{}.{:02}", hundredths / 100, hundredths % 100);
}

std::string status_line(const ExportReply& reply) {
    // The closing phrase follows reply.no_warnings, not whether reply.warnings is empty.
    return fmt::format("{} {} slices \u00b7 {} MB \u00b7 {}", reply.files.size(), format_label(reply.format),
                       megabytes_text(reply.total_bytes),
                       reply.no_warnings ? "profile checks passed" : "review export warnings");
}

namespace {

void append_profile_text(std::string& text, ExportProfile profile) {
    // These figures are literal text and are not read from ProfileRules, so they must be changed
    // together with the profile constants. A value outside the three enumerators appends nothing.
    switch (profile) {
        case ExportProfile::Webtoon:
            text += "Checks: 800 px wide, at most 1280 px per slice, less than 2,000,000 bytes per image, at most 100 "
                    "images and 20,000,000 image bytes per episode.\n";
            text += fmt::format("Source: {}\n", webtoon_rules_address);
            return;
        case ExportProfile::Tapas:
            text += "Checks: 940 px wide and less than 10,000,000 bytes per image. The initial 1600 px slice height is "
                    "a Inkvale choice; Tapas does not set a PNG/JPEG height limit.\n";
            text += fmt::format("Source: {}\n", tapas_rules_address);
            return;
        case ExportProfile::OriginalWidth:
            text += "Original canvas width. Platform-specific byte and image-count checks are not applied.\n";
            return;
    }
}

}  // namespace

std::string export_report_text(std::string_view chapter_name, const ExportReply& reply) {
    std::string text = "Inkvale export report\n";
    text += fmt::format("Chapter: {}\n", chapter_name);
    text += fmt::format("Profile: {}\n", profile_label(reply.profile));
    text += fmt::format("Format: {}\n", format_label(reply.format));
    text += status_line(reply) + "\n";
    text += "\n";
    append_profile_text(text, reply.profile);
    text += "MB is treated as 1,000,000 bytes. Oversized slices are split vertically; resolution and the selected JPEG "
            "quality are preserved.\n";
    // The ATTENTION section appears only when the reply carries warnings.
    if (!reply.warnings.empty()) {
        text += "\nATTENTION\n";
        for (const std::string& warning : reply.warnings) text += "- " + warning + "\n";
    }
    text += "\nFILES (upload images in this order; do not upload this report)\n";
    for (const ExportedFile& file : reply.files) {
        // Each line shows only the file name, then the tab-separated size and byte count, in the
        // order of reply.files.
        text += fmt::format("{}\t{} x {} px\t{} bytes", file.path.filename().string(), file.width, file.height,
                            file.byte_len);
        if (file.format == ExportFormat::Jpeg) text += fmt::format("\tJPEG quality {}", file.jpeg_quality);
        text += "\n";
    }
    return text;
}

}  // namespace exporter
