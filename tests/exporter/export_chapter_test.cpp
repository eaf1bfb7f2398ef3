/*
 * Tests export_chapter, which renders a chapter at a profile's output width, cuts it into slices
 * of a profile-set height, encodes them as PNG or JPEG into a destination folder and writes an
 * export report. Most tests compare each written slice with render_region_uncached over the same
 * output rows: PNG must match exactly, while JPEG is checked only at flat grid points. Other tests
 * cover refusals and clean-up, where a taken name, a render or decode error, or a write past a
 * file-size limit must leave the folder empty or as it was. expect_files_of_one_slice_at_a_time
 * rebuilds an export slice by slice through plan_export, write_slice and ExportStaging, and
 * expects the same files as export_chapter.
 */
#include "exporter/export_chapter.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compositor/decode_image.hpp"
#include "compositor/render_fixture.hpp"
#include "compositor/render_region.hpp"
#include "exporter/export_texts.hpp"
#include "exporter/opaque_noise.hpp"
#include "exporter/plan_export.hpp"
#include "exporter/write_slice.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using compositor::RgbaBitmap;
using exporter::ExportFormat;
using exporter::ExportProfile;
using exporter::ExportSettings;
using model::Rgba;
using namespace render_fixture;

// Reads the whole file as bytes; if the file cannot be opened the stream reads nothing and the
// vector is empty.
std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted, so that folder contents compare to a fixed list whatever order the directory yields.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A 1600 x 3200 chapter: broad flat blocks (easy to compare after JPEG) and
// images, a stroke and a half-transparent block that cross slice borders.
struct Fixture {
    story_file::ImageStore images;
    model::Chapter chapter;

    // Asset 7 is drawn by two layers and asset 8 by one, so one decoded asset serves several
    // layers.
    Fixture() {
        images[7] = png_of(quadrant_image(16));
        images[8] = png_of(quadrant_image(10));
        chapter = render_fixture::chapter(
            1600, 3200,
            {shape_layer(1, 0.0f, 0.0f, 800.0f, 3200.0f, {30, 60, 200, 255}),
             shape_layer(2, 800.0f, 2400.0f, 800.0f, 800.0f, {240, 200, 20, 255}),
             image_layer(3, 7, 900.0f, 2300.0f, 600.0f, 600.0f),
             stroke_layer(4, 100.0f, 2000.0f, {{0.0f, 0.0f}, {1200.0f, 900.0f}}, {10, 10, 10, 255}, 12.0f),
             shape_layer(5, 400.0f, 1000.0f, 800.0f, 1800.0f, {255, 0, 0, 255}, 0.5f),
             image_layer(6, 8, 1000.0f, 100.0f, 500.0f, 2000.0f), image_layer(7, 7, 200.0f, 2500.0f, 300.0f, 300.0f)});
        chapter.name = "Harbour lights";
    }
};

// The output widths the test expects for each profile; OriginalWidth keeps the chapter's own
// width. The final return is reached only for a value outside the enum.
std::uint32_t width_of(ExportProfile profile, const model::Chapter& chapter) {
    switch (profile) {
        case ExportProfile::Webtoon:
            return 800;
        case ExportProfile::Tapas:
            return 940;
        case ExportProfile::OriginalWidth:
            return chapter.width;
    }
    return 0;
}

// Slice heights in output rows for each profile, used to predict the slice count and the last
// slice's height.
std::uint32_t slice_rows_of(ExportProfile profile) {
    switch (profile) {
        case ExportProfile::Webtoon:
            return 1280;
        case ExportProfile::Tapas:
            return 1600;
        case ExportProfile::OriginalWidth:
            return 2000;
    }
    return 0;
}

// Largest difference over red, green and blue, with alpha checked separately. The uint8_t values
// promote to int, so the subtraction cannot wrap.
int channel_distance(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Whether every pixel within `radius` of (x, y) has one colour.
bool flat_around(const RgbaBitmap& image, std::uint32_t x, std::uint32_t y, std::uint32_t radius) {
    // A point within radius of the border never counts as flat, which also keeps x - radius and y
    // - radius from wrapping below zero.
    if (x < radius || y < radius || x + radius >= image.width || y + radius >= image.height) return false;
    for (std::uint32_t v = y - radius; v <= y + radius; ++v) {
        for (std::uint32_t u = x - radius; u <= x + radius; ++u) {
            if (image.at(u, v) != image.at(x, y)) return false;
        }
    }
    return true;
}

// Compares a decoded JPEG with the band at grid points inside flat areas
// (away from edges, where JPEG rings); returns how many points were compared.
int compare_flat_pixels(const RgbaBitmap& decoded, const RgbaBitmap& band, int tolerance) {
    int compared = 0;
    // A 37-pixel grid with a 16-pixel flat radius picks points far from colour edges, where JPEG's
    // error stays small.
    for (std::uint32_t y = 0; y < band.height; y += 37) {
        for (std::uint32_t x = 0; x < band.width; x += 37) {
            if (!flat_around(band, x, y, 16)) continue;
            EXPECT_LE(channel_distance(decoded.at(x, y), band.at(x, y)), tolerance) << x << "," << y;
            // JPEG stores no alpha, so every decoded pixel must be opaque.
            EXPECT_EQ(decoded.at(x, y).a, 255);
            ++compared;
        }
    }
    return compared;
}

TEST(ExportChapter, EveryProfileAndFormatMatchesTheBandRenderer) {
    const Fixture f;
    for (const ExportProfile profile : {ExportProfile::Webtoon, ExportProfile::Tapas, ExportProfile::OriginalWidth}) {
        for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Jpeg}) {
            SCOPED_TRACE(std::string(exporter::profile_label(profile)) + " " +
                         std::string(exporter::format_label(format)));
            test_support::TempDir dir;
            const ExportSettings settings{format, profile, 92};
            const auto reply = exporter::export_chapter(f.chapter, f.images, dir / "a/b", settings);
            ASSERT_TRUE(reply.has_value()) << reply.error().message();

            const std::uint32_t width = width_of(profile, f.chapter);
            // The 3200 rows are scaled by width / 1600 and rounded up: Webtoon 800 gives 1600
            // rows, Tapas 940 gives 1880, and OriginalWidth gives 3200.
            const std::uint32_t out_h = (width * 3200 + 1599) / 1600;
            const std::uint32_t rows = slice_rows_of(profile);
            // Ceiling division: for example, 1880 rows in 1600-row slices give 2 slices, the last
            // holding 280 rows.
            const std::uint32_t slices = (out_h + rows - 1) / rows;
            // canonical fails on a missing path, so this also checks that export_chapter created
            // the nested a/b folders.
            const fs::path folder = fs::canonical(dir / "a/b");
            EXPECT_EQ(reply->destination, folder);
            EXPECT_EQ(reply->report_path, folder / "export-report.txt");
            EXPECT_EQ(reply->format, format);
            EXPECT_EQ(reply->profile, profile);
            // The fixture is built to export with no warnings in any profile.
            EXPECT_TRUE(reply->no_warnings);
            EXPECT_TRUE(reply->warnings.empty());
            ASSERT_EQ(reply->files.size(), slices);

            std::vector<std::string> expected_names = {"export-report.txt"};
            std::uint64_t total = 0;
            for (std::uint32_t k = 0; k < slices; ++k) {
                const auto& file = reply->files[k];
                // Names are one-based and five digits wide; the fixed chapter-0000 prefix holds
                // here only because these exports have fewer than ten slices.
                const std::string name =
                    "chapter-0000" + std::to_string(k + 1) + "." + (format == ExportFormat::Png ? "png" : "jpg");
                expected_names.push_back(name);
                EXPECT_EQ(file.path, folder / name);
                EXPECT_EQ(file.width, width);
                // Every slice is full height except the last, which holds the remaining rows.
                EXPECT_EQ(file.height, std::min(rows, out_h - k * rows));
                EXPECT_EQ(file.format, format);
                // The quality from the settings is recorded on PNG files as well.
                EXPECT_EQ(file.jpeg_quality, 92);
                const auto bytes = read_file(file.path);
                EXPECT_EQ(bytes.size(), file.byte_len);
                total += file.byte_len;

                const RgbaBitmap decoded = compositor::decode_image(bytes).value();
                // The same output rows rendered directly at the output width serve as the
                // reference band.
                const RgbaBitmap band =
                    compositor::render_region_uncached(f.chapter, f.images, k * rows, file.height, width).value();
                ASSERT_EQ(decoded.width, band.width);
                ASSERT_EQ(decoded.height, band.height);
                if (format == ExportFormat::Png) {
                    EXPECT_EQ(decoded, band);
                } else {
                    // Where the rendered band is flat, a good JPEG stays within a few levels.
                    EXPECT_GE(compare_flat_pixels(decoded, band, 6), 20);
                }
            }
            EXPECT_EQ(reply->total_bytes, total);
            std::sort(expected_names.begin(), expected_names.end());
            EXPECT_EQ(entries(folder), expected_names);
            // The report on disk must equal export_report_text for this chapter name and reply,
            // byte for byte.
            EXPECT_EQ(read_file(reply->report_path), [&] {
                const std::string text = exporter::export_report_text("Harbour lights", *reply);
                return std::vector<std::uint8_t>(text.begin(), text.end());
            }());
        }
    }
}

TEST(ExportChapter, SlicesOfEveryLayerKindMatchTheBandRenderer) {
    // Text, an effect, a stroke and images across the border of the two slices
    // and across the runs that the slice's threads share out.
    const story_file::ImageStore images{{7, png_of(quadrant_image(12))}};
    const auto c = chapter(
        1600, 3200,
        {shape_layer(1, 0.0f, 0.0f, 1600.0f, 3200.0f, {200, 220, 240, 255}),
         image_layer(2, 7, 100.0f, 2300.0f, 700.0f, 600.0f),
         stroke_layer(3, 900.0f, 2200.0f, {{0.0f, 0.0f}, {400.0f, 500.0f}, {600.0f, 420.0f}}, {30, 90, 30, 255}, 14.0f),
         effect_layer(4, 800.0f, 2450.0f, 500.0f, 300.0f),
         bubble_layer(5, "Lanterns drift past the harbour wall.", 300.0f, 2480.0f, 420.0f, 220.0f),
         shape_layer(6, 200.0f, 2500.0f, 1200.0f, 200.0f, {250, 0, 0, 255}, 0.4f)});
    test_support::TempDir dir;
    const auto reply =
        exporter::export_chapter(c, images, dir / "out", ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90});
    ASSERT_TRUE(reply.has_value()) << reply.error().message();
    // 1600 x 3200 at the Webtoon width of 800 gives 1600 rows: a 1280-row slice and a 320-row one.
    // Chapter rows 2200 to 2800 map to output rows 1100 to 1400, across that border.
    ASSERT_EQ(reply->files.size(), 2u);
    for (std::uint32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& file = reply->files[k];
        const RgbaBitmap band = compositor::render_region_uncached(c, images, k * 1280, file.height, 800).value();
        EXPECT_EQ(compositor::decode_image(read_file(file.path)).value(), band);
    }
}

TEST(ExportChapter, PlanOfTheFullSizeChapter) {
    // The default 1600 x 9600 chapter, empty: exported whole to check slice sizes.
    test_support::TempDir dir;
    const auto reply = exporter::export_chapter(chapter(1600, 9600, {}), {}, dir.path(),
                                                ExportSettings{ExportFormat::Jpeg, ExportProfile::Webtoon, 90});
    ASSERT_TRUE(reply.has_value()) << reply.error().message();
    std::vector<std::uint32_t> heights;
    for (const auto& file : reply->files) heights.push_back(file.height);
    // 9600 * 800 / 1600 = 4800 output rows, which make three 1280-row slices with 960 rows left
    // over.
    EXPECT_EQ(heights, (std::vector<std::uint32_t>{1280, 1280, 1280, 960}));
    const RgbaBitmap last = compositor::decode_image(read_file(reply->files[3].path)).value();
    EXPECT_EQ(last.width, 800u);
    // With no layers, the middle of the last slice decodes as opaque white.
    EXPECT_EQ(last.at(400, 500), (Rgba{255, 255, 255, 255}));
}

TEST(ExportChapter, JpegQualityExtremes) {
    const Fixture f;
    test_support::TempDir dir;
    const auto low = exporter::export_chapter(f.chapter, f.images, dir / "low",
                                              ExportSettings{ExportFormat::Jpeg, ExportProfile::Webtoon, 1});
    const auto high = exporter::export_chapter(f.chapter, f.images, dir / "high",
                                               ExportSettings{ExportFormat::Jpeg, ExportProfile::Webtoon, 100});
    ASSERT_TRUE(low.has_value()) << low.error().message();
    ASSERT_TRUE(high.has_value()) << high.error().message();
    ASSERT_EQ(low->files.size(), 2u);
    ASSERT_EQ(high->files.size(), 2u);
    // Quality 1 must compress the same image harder than quality 100.
    EXPECT_LT(low->total_bytes, high->total_bytes);
    EXPECT_EQ(low->files[0].jpeg_quality, 1);
    EXPECT_EQ(high->files[0].jpeg_quality, 100);

    const RgbaBitmap band = compositor::render_region_uncached(f.chapter, f.images, 0, 1280, 800).value();
    const RgbaBitmap best = compositor::decode_image(read_file(high->files[0].path)).value();
    const RgbaBitmap worst = compositor::decode_image(read_file(low->files[0].path)).value();
    // At quality 100 flat areas stay within 2 levels; the quality 1 output is checked only for its
    // size, since its error is not bounded here.
    EXPECT_GE(compare_flat_pixels(best, band, 2), 20);
    EXPECT_EQ(worst.width, 800u);
    EXPECT_EQ(worst.height, 1280u);

    const auto report_bytes = read_file(low->report_path);
    const std::string report(report_bytes.begin(), report_bytes.end());
    // A report line holds the file name, the size in pixels, the byte count and the JPEG quality,
    // separated by tabs and ended by a newline.
    EXPECT_NE(report.find("chapter-00001.jpg\t800 x 1280 px\t" + std::to_string(low->files[0].byte_len) +
                          " bytes\tJPEG quality 1\n"),
              std::string::npos);
}

// Each block puts one file in the way before exporting; the export must refuse before writing, so
// the folder still holds only that file.
TEST(ExportChapter, RefusesAFolderThatHoldsAReportOrTheFirstSlice) {
    const Fixture f;
    const ExportSettings jpeg{ExportFormat::Jpeg, ExportProfile::Webtoon, 90};
    {
        test_support::TempDir dir;
        std::ofstream(dir / "export-report.txt") << "old";
        const auto reply = exporter::export_chapter(f.chapter, f.images, dir.path(), jpeg);
        ASSERT_FALSE(reply.has_value());
        EXPECT_EQ(reply.error().message(), "An export report already exists in this folder; choose another folder");
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"export-report.txt"});
    }
    {
        test_support::TempDir dir;
        std::ofstream(dir / "chapter-00001.jpg") << "old";
        const auto reply = exporter::export_chapter(f.chapter, f.images, dir.path(), jpeg);
        ASSERT_FALSE(reply.has_value());
        // The error names the clashing file by its canonical path.
        EXPECT_EQ(reply.error().message(),
                  "Export file already exists: " + (fs::canonical(dir.path()) / "chapter-00001.jpg").string() +
                      ". Choose another folder.");
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"chapter-00001.jpg"});

        // A PNG export does not collide with the JPEG file.
        EXPECT_TRUE(exporter::export_chapter(f.chapter, f.images, dir.path(),
                                             ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90}));
    }
}

TEST(ExportChapter, ALaterTakenNameLeavesNothingBehind) {
    // Webtoon slices of an 800 x 3000 chapter: 1280, 1280, 440 rows.
    test_support::TempDir dir;
    // Only the third slice's name is taken. The export must fail, leave none of its own files
    // behind and keep the file already there.
    std::ofstream(dir / "chapter-00003.png") << "someone's";
    const auto reply = exporter::export_chapter(chapter(800, 3000, {}), {}, dir.path(),
                                                ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90});
    ASSERT_FALSE(reply.has_value());
    EXPECT_EQ(reply.error().message(),
              "Export file already exists: " + (fs::canonical(dir.path()) / "chapter-00003.png").string() +
                  ". Choose another folder.");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"chapter-00003.png"});
    const auto kept = read_file(dir / "chapter-00003.png");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "someone's");
}

TEST(ExportChapter, AFailingRenderLeavesOnlyTheFolder) {
    // The image's asset is missing; the layer lies in the second Webtoon slice,
    // so the first slice is staged before the export fails.
    test_support::TempDir dir;
    const auto reply =
        exporter::export_chapter(chapter(1600, 9600, {image_layer(1, 42, 0.0f, 3000.0f, 100.0f, 100.0f)}), {},
                                 dir / "new", ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90});
    ASSERT_FALSE(reply.has_value());
    EXPECT_EQ(reply.error().message(), "Missing image asset 42");
    // The folder the export created stays, but it is empty.
    EXPECT_TRUE(fs::is_directory(dir / "new"));
    EXPECT_TRUE(entries(dir / "new").empty());
}

TEST(ExportChapter, DestinationErrors) {
    test_support::TempDir dir;
    std::ofstream(dir / "file") << "x";
    const ExportSettings png{ExportFormat::Png, ExportProfile::Webtoon, 90};
    // The parent of the target is a regular file, so the folder cannot be made; the error carries
    // a headline and a chain of two messages.
    const auto blocked = exporter::export_chapter(chapter(800, 800, {}), {}, dir / "file" / "sub", png);
    ASSERT_FALSE(blocked.has_value());
    EXPECT_EQ(blocked.error().headline(), "Cannot create export directory");
    EXPECT_EQ(blocked.error().chain().size(), 2u);

    // Quality 0 is refused even for PNG, and the refusal comes before the destination folder is
    // created.
    const auto bad_plan = exporter::export_chapter(chapter(800, 800, {}), {}, dir / "never",
                                                   ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 0});
    ASSERT_FALSE(bad_plan.has_value());
    EXPECT_EQ(bad_plan.error().message(), "JPEG quality must be between 1 and 100");
    EXPECT_FALSE(fs::exists(dir / "never"));
}

TEST(ExportChapter, TwoExportsIntoOneFolderDoNotMix) {
    const Fixture f;
    test_support::TempDir dir;
    ASSERT_TRUE(exporter::export_chapter(f.chapter, f.images, dir.path(),
                                         ExportSettings{ExportFormat::Png, ExportProfile::Webtoon, 90}));
    // The first export's report is already in the folder, so the second export is refused and only
    // the first export's files remain.
    const auto second = exporter::export_chapter(f.chapter, f.images, dir.path(),
                                                 ExportSettings{ExportFormat::Jpeg, ExportProfile::Webtoon, 90});
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().message(), "An export report already exists in this folder; choose another folder");
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"chapter-00001.png", "chapter-00002.png", "export-report.txt"}));
}

// An 800 x 7000 chapter: six Webtoon slices of unequal cost; the noise in the
// second slice takes two files as PNG.
struct LongChapter {
    story_file::ImageStore images{{9, png_of(exporter_test::opaque_noise(800, 1000))}, {7, png_of(quadrant_image(20))}};
    // At width 800 the 7000 rows keep their height, giving five 1280-row slices and a last slice
    // of 600 rows.
    model::Chapter chapter = render_fixture::chapter(
        800, 7000,
        {shape_layer(1, 0.0f, 0.0f, 800.0f, 7000.0f, {240, 236, 220, 255}),
         image_layer(2, 9, 0.0f, 1500.0f, 800.0f, 1000.0f), image_layer(3, 7, 100.0f, 3000.0f, 600.0f, 2000.0f),
         shape_layer(4, 0.0f, 5000.0f, 800.0f, 1900.0f, {20, 40, 90, 255}, 0.7f),
         stroke_layer(5, 50.0f, 2000.0f, {{0.0f, 0.0f}, {700.0f, 4500.0f}}, {10, 10, 10, 255}, 9.0f)});
};

// Exports the chapter and writes the same slices the plain way, each rendered
// alone and then written, expecting the same files; gives the files.
std::vector<exporter::ExportedFile> expect_files_of_one_slice_at_a_time(const model::Chapter& chapter,
                                                                        const story_file::ImageStore& images,
                                                                        const ExportSettings& settings) {
    test_support::TempDir dir;
    const auto reply = exporter::export_chapter(chapter, images, dir / "out", settings);
    EXPECT_TRUE(reply.has_value()) << reply.error().message();
    // With no reply there is no destination to compare against, so the helper stops once the
    // failure is recorded.
    if (!reply) return {};
    // The plan supplies the slice count, slice height, output size, checks flag and byte limit
    // that the export is compared against.
    const auto plan = exporter::plan_export(settings, chapter).value();
    std::filesystem::create_directory(dir / "one");
    std::vector<exporter::ExportedFile> files;
    // The files are staged in the folder "one", while write_slice is given the reply's
    // destination, so the ExportedFile paths can equal the reply's even though the bytes live
    // elsewhere.
    exporter::ExportStaging staging(dir / "one");
    for (std::uint32_t k = 0; k < plan.slice_count; ++k) {
        const std::uint32_t top = k * plan.slice_height;
        // Each slice is rendered alone from row k * slice_height, and the last one is cut to what
        // remains of output_height.
        const RgbaBitmap band =
            compositor::render_region_uncached(chapter, images, top,
                                               std::min(plan.slice_height, plan.output_height - top), plan.output_width)
                .value();
        // One slice may add more than one file, as the PNG noise slice does, so a single files
        // list runs across the loop.
        EXPECT_TRUE(exporter::write_slice(band, settings, plan.checks_enabled, plan.byte_limit, reply->destination,
                                          staging, files));
    }
    EXPECT_EQ(reply->files, files);
    for (std::size_t i = 0; i < files.size() && i < reply->files.size(); ++i) {
        // The bytes are read from the staged copies, whose paths staging.files holds in order.
        EXPECT_EQ(read_file(reply->files[i].path), read_file(staging.files[i])) << files[i].path;
    }
    staging.path.clear();  // the test folder goes as a whole
    return files;
}

TEST(ExportChapter, SlicesEncodedSideBySideAreTheFilesOfOneSliceAtATime) {
    const LongChapter c;
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Jpeg}) {
        SCOPED_TRACE(std::string(exporter::format_label(format)));
        const ExportSettings settings{format, ExportProfile::Webtoon, 90};
        ASSERT_EQ(exporter::plan_export(settings, c.chapter).value().slice_count, 6u);
        const auto files = expect_files_of_one_slice_at_a_time(c.chapter, c.images, settings);
        // As PNG the noise slice takes two files, making seven for six slices; as JPEG each slice
        // is one file.
        EXPECT_EQ(files.size(), format == ExportFormat::Png ? 7u : 6u);
    }
}

// A page with detail on every row, so that a row drawn from a row not yet
// decoded would show.
RgbaBitmap page(std::uint32_t width, std::uint32_t height) {
    // Every channel depends on y, so neighbouring rows differ; the casts wrap the values into 0 to
    // 255.
    RgbaBitmap bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            bitmap.set(x, y,
                       {static_cast<std::uint8_t>(x * 3 + y), static_cast<std::uint8_t>(y * 7),
                        static_cast<std::uint8_t>((x ^ y) & 255u), 255});
        }
    }
    return bitmap;
}

// Slices drawn while their pages are still being decoded: a page halved to
// the Webtoon width, a crop of another page drawn larger, and a clipped page.
TEST(ExportChapter, SlicesDrawnWhilePagesDecodeAreTheFilesOfOneSliceAtATime) {
    // Page 1 is as large as the chapter, so Webtoon draws it at half size while OriginalWidth
    // keeps it at 1600 wide.
    story_file::ImageStore images{{1, png_of(page(1600, 2900))}, {2, png_of(page(400, 1200))}};
    model::Layer cropped = image_layer(2, 2, 0.0f, 1500.0f, 1600.0f, 1400.0f);
    // Only part of the 400 x 1200 page is drawn, into a 1600 x 1400 area, so the crop is enlarged.
    std::get<model::Image>(cropped.kind).source_rect = model::SourceRect{0.1f, 0.25f, 0.8f, 0.5f};
    const model::Chapter chapter =
        render_fixture::chapter(1600, 2900,
                                {image_layer(1, 1, 0.0f, 0.0f, 1600.0f, 2900.0f), cropped,
                                 shape_layer(3, 0.0f, 1200.0f, 1600.0f, 300.0f, {20, 40, 90, 255}, 0.5f)});
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Jpeg}) {
        SCOPED_TRACE(std::string(exporter::format_label(format)));
        for (const ExportProfile profile : {ExportProfile::Webtoon, ExportProfile::OriginalWidth}) {
            expect_files_of_one_slice_at_a_time(chapter, images, ExportSettings{format, profile, 90});
        }
    }
}

// A PNG cut short: its header and first rows decode, the rest fails.
story_file::ImageBytes truncated(const story_file::ImageBytes& png) {
    return std::make_shared<const std::vector<std::uint8_t>>(
        png->begin(), png->begin() + static_cast<std::ptrdiff_t>(png->size() * 4 / 5));
}

// A page whose decoding fails after the rows of the first slices were told
// ends the export with the error that slice meets when drawn alone (in layer
// order among the slice's other errors), and leaves nothing behind.
TEST(ExportChapter, APageFailingMidwayEndsTheExportWithItsErrorAndLeavesNothing) {
    const story_file::ImageStore images{{1, truncated(png_of(page(800, 2600)))}, {2, png_of(quadrant_image(8))}};
    const model::Layer broken = image_layer(1, 1, 0.0f, 0.0f, 800.0f, 2600.0f);
    const model::Layer missing = image_layer(2, 42, 0.0f, 100.0f, 50.0f, 50.0f);
    const model::Layer fine = image_layer(3, 2, 0.0f, 100.0f, 50.0f, 50.0f);
    // The expected message is whatever rendering the first slice alone reports. Only its asset-1
    // prefix is checked, because the rest comes from the image decoder.
    const std::string decoding_error =
        compositor::render_region_uncached(chapter(800, 2600, {broken}), images, 0, 1280, 800).error().message();
    ASSERT_EQ(decoding_error.rfind("Cannot decode asset 1: Cannot decode image: ", 0), 0u) << decoding_error;
    struct Case {
        const char* name;
        std::vector<model::Layer> layers;
        std::string error;
    };
    // Layer order decides which error is reported: a missing image below the page fails first,
    // while one above it loses to the page's decode error.
    const std::vector<Case> cases = {
        {"the page alone", {broken}, decoding_error},
        {"a good image over it", {broken, fine}, decoding_error},
        {"a missing image over it", {broken, missing}, decoding_error},
        {"a missing image under it", {missing, broken}, "Missing image asset 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Jpeg}) {
            test_support::TempDir dir;
            const auto reply = exporter::export_chapter(chapter(800, 2600, c.layers), images, dir / "out",
                                                        ExportSettings{format, ExportProfile::Webtoon, 90});
            ASSERT_FALSE(reply.has_value());
            EXPECT_EQ(reply.error().message(), c.error);
            EXPECT_TRUE(entries(dir / "out").empty());
        }
    }
}

// Files this process writes fail past `bytes` while it lives.
class FileSizeLimit {
public:
    // Lowers only the soft RLIMIT_FSIZE for this process, saving the old limit and the SIGXFSZ
    // handler for the destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the limit and the signal handler, so writes made after the guard are not capped.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // Copying is deleted so the saved state is restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST(ExportChapter, OneSliceFailingToBeWrittenEndsTheExportAndLeavesNothing) {
    // Only the slices with the noise grow past the limit; those after them are
    // being encoded when the export gives up.
    const LongChapter c;
    test_support::TempDir dir;
    // Declared outside the block so the limit is lifted before the assertions run and the
    // temporary folder is cleaned up.
    base::Result<exporter::ExportReply> reply;
    {
        // 300,000 bytes is the cap that, per the comment above, only the slices holding the noise
        // exceed.
        const FileSizeLimit limit(300'000);
        reply = exporter::export_chapter(c.chapter, c.images, dir / "out",
                                         ExportSettings{ExportFormat::Jpeg, ExportProfile::Webtoon, 90});
    }
    ASSERT_FALSE(reply.has_value());
    // A write past RLIMIT_FSIZE with SIGXFSZ ignored fails with EFBIG, and the export passes on
    // the system's text for it.
    EXPECT_EQ(reply.error().message(), std::strerror(EFBIG));
    EXPECT_TRUE(entries(dir / "out").empty());
}

}  // namespace
