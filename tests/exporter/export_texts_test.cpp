/*
 * Checks the text produced for a finished export: the Webtoon profile's image-count and size
 * warnings, the megabyte figure with two decimals, the one-line status summary and the full
 * report. Replies are hand-built ExportReply values rather than results of a real export. This
 * lets each expected figure be traced from the file sizes given. Only the Webtoon profile warns.
 */
#include "exporter/export_texts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using exporter::ExportedFile;
using exporter::ExportFormat;
using exporter::ExportProfile;
using exporter::ExportReply;

// The exact 101-image warning, shared by the warning test and the report test.
const std::string count_warning_101 =
    "This chapter needs 101 images, exceeding WEBTOON's 100-image episode limit. Divide the chapter into shorter "
    "episodes; JPEG may also reduce extra splits.";

TEST(ProfileWarnings, OnlyWebtoonWarnsAndOnlyPastItsLimits) {
    using V = std::vector<std::string>;
    // Exactly 100 images and 20,000,000 bytes is still within the limits; each warning starts one
    // above.
    EXPECT_EQ(exporter::profile_warnings(ExportProfile::Webtoon, 100, 20'000'000), V{});
    EXPECT_EQ(exporter::profile_warnings(ExportProfile::Webtoon, 101, 0), V{count_warning_101});
    const std::string size_warning =
        "These images total 20.00 MB, exceeding WEBTOON's 20 MB episode limit. Export as JPEG at a lower chosen "
        "quality or divide the chapter into shorter episodes.";
    // 20,000,001 bytes prints as 20.00 MB, because 20.000001 rounds to two decimals.
    EXPECT_EQ(exporter::profile_warnings(ExportProfile::Webtoon, 4, 20'000'001), V{size_warning});
    // When both limits are exceeded, the count warning comes before the size warning.
    EXPECT_EQ(exporter::profile_warnings(ExportProfile::Webtoon, 101, 20'000'001),
              (V{count_warning_101, size_warning}));
    for (const ExportProfile quiet : {ExportProfile::Tapas, ExportProfile::OriginalWidth}) {
        // The Tapas and OriginalWidth profiles never warn, however many images or bytes.
        EXPECT_EQ(exporter::profile_warnings(quiet, 10'000, 900'000'000), V{});
    }
}

TEST(ProfileWarnings, MegabytesHaveTwoDecimalsRoundedHalfUp) {
    // The figure is bytes divided by 1,000,000 and rounded half up to hundredths. 2,004,999 is
    // 2.004999 and stays 2.00, while 2,005,000 is exactly halfway and becomes 2.01.
    EXPECT_EQ(exporter::megabytes_text(0), "0.00");
    EXPECT_EQ(exporter::megabytes_text(2'000'000), "2.00");
    EXPECT_EQ(exporter::megabytes_text(2'004'999), "2.00");
    EXPECT_EQ(exporter::megabytes_text(2'005'000), "2.01");
    EXPECT_EQ(exporter::megabytes_text(123'456'789), "123.46");
    // 999,995,000 rounds up across the decimal point to 1000.00.
    EXPECT_EQ(exporter::megabytes_text(999'995'000), "1000.00");
    // The largest uint64_t value still gives exact digits, so the rounding step does not wrap at
    // the top of the range.
    EXPECT_EQ(exporter::megabytes_text(18'446'744'073'709'551'615u), "18446744073709.55");
}

ExportReply reply_of(std::vector<ExportedFile> files, ExportFormat format, ExportProfile profile,
                     std::vector<std::string> warnings = {}) {
    ExportReply reply;
    reply.destination = "/exports/Inkvale-export-1";
    reply.report_path = reply.destination / "export-report.txt";
    // total_bytes is summed from the parameter before files is moved into the reply; after the
    // move the loop would see nothing.
    for (const ExportedFile& file : files) reply.total_bytes += file.byte_len;
    reply.files = std::move(files);
    // no_warnings is taken before warnings is moved, for the same reason.
    reply.no_warnings = warnings.empty();
    reply.warnings = std::move(warnings);
    reply.format = format;
    reply.profile = profile;
    return reply;
}

TEST(StatusLine, CountsFormatSizeAndVerdict) {
    std::vector<ExportedFile> twelve;
    // Four files of 200,000 bytes and eight of 150,000 bytes total 2,000,000 bytes, which prints
    // as 2.00 MB.
    for (int i = 0; i < 12; ++i)
        twelve.push_back({"/x/f.png", i < 4 ? 200'000u : 150'000u, 800, 1280, ExportFormat::Png, 90});
    EXPECT_EQ(exporter::status_line(reply_of(twelve, ExportFormat::Png, ExportProfile::Webtoon)),
              "12 PNG slices \u00b7 2.00 MB \u00b7 profile checks passed");
    // A single one-byte file shows 0.00 MB and the count is not made singular. Any warning
    // switches the verdict.
    EXPECT_EQ(exporter::status_line(reply_of({{"/x/a.jpg", 1, 800, 1, ExportFormat::Jpeg, 90}}, ExportFormat::Jpeg,
                                             ExportProfile::Webtoon, {"w"})),
              "1 JPEG slices \u00b7 0.00 MB \u00b7 review export warnings");
}

TEST(ExportReport, WebtoonJpegWithWarnings) {
    // The two sizes total 1,580,245 bytes, printed as 1.58 MB. The warning is passed in, not
    // recomputed from these two files, so the ATTENTION section lists whatever the reply holds.
    const ExportReply reply =
        reply_of({{"/exports/Inkvale-export-1/chapter-00001.jpg", 1'234'567, 800, 1280, ExportFormat::Jpeg, 90},
                  {"/exports/Inkvale-export-1/chapter-00002.jpg", 345'678, 800, 960, ExportFormat::Jpeg, 90}},
                 ExportFormat::Jpeg, ExportProfile::Webtoon, {count_warning_101});
    const std::string expected =
        "Inkvale export report\n"
        "Chapter: Night market\n"
        "Profile: WEBTOON\n"
        "Format: JPEG\n"
        "2 JPEG slices \u00b7 1.58 MB \u00b7 review export warnings\n"
        "\n"
        "Checks: 800 px wide, at most 1280 px per slice, less than 2,000,000 bytes per image, at most 100 images and "
        "20,000,000 image bytes per episode.\n"
        "Source: " +
        std::string(exporter::webtoon_rules_address) +
        "\n"
        "MB is treated as 1,000,000 bytes. Oversized slices are split vertically; resolution and the selected JPEG "
        "quality are preserved.\n"
        "\n"
        "ATTENTION\n"
        "- " +
        count_warning_101 +
        "\n"
        "\n"
        "FILES (upload images in this order; do not upload this report)\n"
        "chapter-00001.jpg\t800 x 1280 px\t1234567 bytes\tJPEG quality 90\n"
        "chapter-00002.jpg\t800 x 960 px\t345678 bytes\tJPEG quality 90\n";
    // Each file line shows the file name only, its pixel size and its byte count. JPEG files also
    // show their quality.
    EXPECT_EQ(exporter::export_report_text("Night market", reply), expected);
}

TEST(ExportReport, TapasAndOriginalWidthPng) {
    // The quality 42 on this PNG file does not appear in the report.
    const std::vector<ExportedFile> files = {{"/e/chapter-00001.png", 5'000'000, 940, 1600, ExportFormat::Png, 42}};
    // Shared ending: without warnings there is no ATTENTION section, and the file list follows the
    // general note directly.
    const std::string tail =
        "MB is treated as 1,000,000 bytes. Oversized slices are split vertically; resolution and the selected JPEG "
        "quality are preserved.\n"
        "\n"
        "FILES (upload images in this order; do not upload this report)\n"
        "chapter-00001.png\t940 x 1600 px\t5000000 bytes\n";
    EXPECT_EQ(exporter::export_report_text("Ch 1", reply_of(files, ExportFormat::Png, ExportProfile::Tapas)),
              "Inkvale export report\nChapter: Ch 1\nProfile: Tapas\nFormat: PNG\n"
              "1 PNG slices \u00b7 5.00 MB \u00b7 profile checks passed\n\n"
              "Checks: 940 px wide and less than 10,000,000 bytes per image. The initial 1600 px slice height is a "
              "Inkvale choice; Tapas does not set a PNG/JPEG height limit.\n"
              "Source: " +
                  std::string(exporter::tapas_rules_address) + "\n" + tail);
    // The OriginalWidth profile names no platform limits and prints no Source line.
    EXPECT_EQ(exporter::export_report_text("Ch 1", reply_of(files, ExportFormat::Png, ExportProfile::OriginalWidth)),
              "Inkvale export report\nChapter: Ch 1\nProfile: Original width\nFormat: PNG\n"
              "1 PNG slices \u00b7 5.00 MB \u00b7 profile checks passed\n\n"
              "Original canvas width. Platform-specific byte and image-count checks are not applied.\n" +
                  tail);
}

}  // namespace
