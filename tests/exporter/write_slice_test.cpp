/*
 * Tests encoding one slice to PNG or JPEG and writing it as numbered files that must each stay
 * under a byte limit. When a part is too large it is split into halves, again and again, down to a
 * single row. encoded_size measures how large a band of rows encodes, so a test can pick a limit
 * that forces the split it wants. Writer holds a temporary directory, a staging folder and the
 * file list that write_slice appends to. That list carries over between calls, which is how the
 * file-count cap is reached.
 */
#include "exporter/write_slice.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "compositor/decode_image.hpp"
#include "exporter/opaque_noise.hpp"
#include "support/temp_dir.hpp"

namespace {

using compositor::RgbaBitmap;
using exporter::ExportFormat;
using exporter::ExportProfile;
using exporter::ExportSettings;

using exporter_test::opaque_noise;

// Copies rows top to top + rows at full width and encodes them; value() throws if encoding fails,
// so a failed measurement stops the test instead of yielding a size.
std::uint64_t encoded_size(const RgbaBitmap& slice, std::uint32_t top, std::uint32_t rows,
                           const ExportSettings& settings) {
    return exporter::encode_slice(compositor::copy_rect(slice, 0, top, slice.width, rows), settings).value().size();
}

std::vector<std::uint8_t> read_slice_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, which then fails the size comparison
    // rather than passing silently.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Member order matters: dir is declared first so it exists before destination and staging are
// built from it.
struct Writer {
    test_support::TempDir dir;
    std::filesystem::path destination = dir / "out";
    exporter::ExportStaging staging{dir / "staging"};
    std::vector<exporter::ExportedFile> files;

    // Creates the staging folder before any write; the split test reads the staged files back from
    // staging.path.
    Writer() { std::filesystem::create_directory(staging.path); }

    base::Result<void> write(const RgbaBitmap& slice, const ExportSettings& settings, bool checks,
                             std::uint64_t limit) {
        return exporter::write_slice(slice, settings, checks, limit, destination, staging, files);
    }
    // The row counts of the written files in order, the compact form that the split tests compare.
    std::vector<std::uint32_t> heights() const {
        std::vector<std::uint32_t> h;
        for (const auto& file : files) h.push_back(file.height);
        return h;
    }
};

// Both settings use quality 77, and the split test expects jpeg_quality 77 to be recorded even on
// PNG files.
const ExportSettings png{ExportFormat::Png, ExportProfile::Webtoon, 77};
const ExportSettings jpeg{ExportFormat::Jpeg, ExportProfile::Webtoon, 77};

TEST(EncodeSlice, PngKeepsPixelsAndJpegDropsAlpha) {
    const RgbaBitmap slice = opaque_noise(24, 10);
    // PNG must round-trip to identical pixels; JPEG is lossy, so only its dimensions are checked.
    EXPECT_EQ(compositor::decode_image(exporter::encode_slice(slice, png).value()).value(), slice);
    const RgbaBitmap decoded = compositor::decode_image(exporter::encode_slice(slice, jpeg).value()).value();
    EXPECT_EQ(decoded.width, 24u);
    EXPECT_EQ(decoded.height, 10u);
    const auto rgb = exporter::rgba_to_rgb(slice);
    ASSERT_EQ(rgb.pixels.size(), 24u * 10u * 3u);
    // Pixel 7 has stride 3 in RGB and 4 in RGBA, so its channel 2 sits at index 23 and at index 30
    // respectively; equal values show alpha is dropped without shifting the other channels.
    EXPECT_EQ(rgb.pixels[3 * 7 + 2], slice.pixels[4 * 7 + 2]);
}

TEST(WriteSlice, AFileMustBeStrictlySmallerThanTheLimit) {
    const RgbaBitmap slice = opaque_noise(64, 8);
    for (const ExportSettings& settings : {png, jpeg}) {
        // size is the exact length of the whole 8-row encoding; a limit of size + 1 keeps one
        // file, while a limit of size forces two 4-row halves because the bound is strict.
        const std::uint64_t size = encoded_size(slice, 0, 8, settings);
        Writer whole;
        ASSERT_TRUE(whole.write(slice, settings, true, size + 1));
        EXPECT_EQ(whole.heights(), std::vector<std::uint32_t>{8});
        EXPECT_EQ(whole.files[0].byte_len, size);

        Writer split;
        ASSERT_TRUE(split.write(slice, settings, true, size));
        EXPECT_EQ(split.heights(), (std::vector<std::uint32_t>{4, 4}));

        Writer unchecked;
        // With checks off, even a 1-byte limit is ignored and the slice is written whole.
        ASSERT_TRUE(unchecked.write(slice, settings, false, 1));
        EXPECT_EQ(unchecked.heights(), std::vector<std::uint32_t>{8});
    }
}

TEST(WriteSlice, SplitsAgainWhileAPartIsTooLarge) {
    // Seven rows: 3 over 4, then 3 splits into 1 over 2 and 4 into 2 over 2.
    const RgbaBitmap slice = opaque_noise(200, 7);
    std::uint64_t small_parts = 0;
    // These are the four bands the halving should end with; the limit is one byte above the
    // largest, so every final band fits.
    for (const auto& [top, rows] : {std::pair{0u, 1u}, std::pair{1u, 2u}, std::pair{3u, 2u}, std::pair{5u, 2u}}) {
        small_parts = std::max(small_parts, encoded_size(slice, top, rows, png));
    }
    const std::uint64_t limit = small_parts + 1;
    // These two asserts make sure the intermediate 3- and 4-row bands do not fit, so the test
    // really exercises a second split.
    ASSERT_GE(encoded_size(slice, 0, 3, png), limit);
    ASSERT_GE(encoded_size(slice, 3, 4, png), limit);

    Writer writer;
    ASSERT_TRUE(writer.write(slice, png, true, limit));
    EXPECT_EQ(writer.heights(), (std::vector<std::uint32_t>{1, 2, 2, 2}));

    // Numbered top to bottom, staged under their names, pixels in reading order.
    std::uint32_t row = 0;
    for (std::size_t i = 0; i < writer.files.size(); ++i) {
        const auto& file = writer.files[i];
        // For i + 1 from 1 to 4 this gives names like chapter-00001.png, the same five-digit
        // numbering as chapter-10000.png below.
        const std::string name = "chapter-0000" + std::to_string(i + 1) + ".png";
        EXPECT_EQ(file.path, writer.destination / name);
        EXPECT_EQ(writer.staging.files[i], writer.staging.path / name);
        const auto bytes = read_slice_file(writer.staging.files[i]);
        EXPECT_EQ(bytes.size(), file.byte_len);
        EXPECT_LT(file.byte_len, limit);
        EXPECT_EQ(file.width, 200u);
        EXPECT_EQ(file.format, ExportFormat::Png);
        EXPECT_EQ(file.jpeg_quality, 77);
        // Each decoded file matches the rows starting at the running row, so the parts cover the
        // slice top to bottom with no gap or overlap.
        EXPECT_EQ(compositor::decode_image(bytes).value(), compositor::copy_rect(slice, 0, row, 200, file.height));
        row += file.height;
    }
}

TEST(WriteSlice, ASingleRowOverTheLimitFails) {
    Writer writer;
    const auto written = writer.write(opaque_noise(64, 1), png, true, 10);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().message(),
              "A single image row exceeds the selected platform's file limit; choose another format");

    // Two rows that never fit fail the same way, after splitting down to one row.
    Writer two;
    EXPECT_EQ(two.write(opaque_noise(64, 2), png, true, 10).error().message(),
              "A single image row exceeds the selected platform's file limit; choose another format");
    // The failure leaves files empty, so the first one-row half was not recorded either.
    EXPECT_TRUE(two.files.empty());
}

TEST(WriteSlice, StopsAtTheFileSafetyLimit) {
    Writer writer;
    // 9,999 default entries stand for earlier files; with checks off and limit 0, the next slice
    // is written whole as file 10,000.
    writer.files.resize(9'999);
    ASSERT_TRUE(writer.write(opaque_noise(4, 2), png, false, 0));
    EXPECT_EQ(writer.files.back().path.filename(), "chapter-10000.png");
    // A 10,001st file is refused, and files stays at 10,000.
    const auto over = writer.write(opaque_noise(4, 2), png, false, 0);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message(), "Export reached the 10000 file safety limit; split the chapter first");
    EXPECT_EQ(writer.files.size(), 10'000u);
}

}  // namespace
