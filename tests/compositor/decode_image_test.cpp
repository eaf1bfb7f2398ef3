/*
 * Exercises image import through decode_image, which picks PNG, JPEG or WebP from the bytes and
 * returns straight RGBA8 rows. It refuses inputs above 64 MiB, sides outside 1 to 16,384 and more
 * than 32,000,000 pixels. Each failure carries a headline, compared against the strings below, and
 * a chain of two entries whose second holds the codec's own cause. Further tests bound the memory
 * that oversized chunk claims may take. They also check the two-step path: checked_image_size
 * yields the dimensions, the caller allocates the target, and decode_image_into fills it while
 * reporting rows done.
 */
#include "compositor/decode_image.hpp"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compositor/encode_image.hpp"
#include "compositor/test_images.hpp"
#include "support/peak_memory.hpp"

namespace {

using test_images::Bytes;

// These are the whole messages or headlines the tests expect, so any change in decode_image's
// wording has to be matched here.
const std::string too_many_bytes = "Image exceeds the 64 MB import limit";
const std::string wrong_format = "Use a PNG, JPEG, or WebP image";
const std::string no_dimensions = "Cannot read image dimensions";
const std::string bad_side = "Images must be between 1 and 16,384 pixels on each side";
const std::string too_many_pixels = "Image exceeds the 32 megapixel import limit; resize it before importing";
const std::string cannot_decode = "Cannot decode image";

// Grows a file with zero bytes to an exact length, so a byte limit can be reached with a tiny
// valid image whose pixel count stays the same.
Bytes padded_to(Bytes bytes, std::size_t size) {
    bytes.resize(size, 0);  // trailing bytes after IEND are never read
    return bytes;
}

// The fixed mt19937 seed gives the same bytes on every run, and each byte is the low 8 bits of one
// 32-bit output.
Bytes random_bytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    return bytes;
}

struct LimitCase {
    const char* name;
    // The bytes are built only when a case runs, so the 64 MiB and 32-megapixel inputs never sit
    // in memory all at once.
    std::function<Bytes()> make;
    std::string error;  // empty: decodes
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

TEST(DecodeImage, EnforcesEveryLimitInclusively) {
    // Each limit is tested at its boundary and one past it. 67,108,864 bytes is 64 MiB and passes,
    // while one byte more fails. 8,000 x 4,000 is exactly 32,000,000 pixels, while 5,657 x 5,657 =
    // 32,001,649 exceeds it with both sides under 16,384. Header-only files are enough for the
    // refused sizes, which shows the limits are checked before any pixel data is needed.
    const std::vector<LimitCase> cases = {
        {"64 MiB exactly", [] { return padded_to(test_images::flat_grey_png(3, 2), 67'108'864); }, "", 3, 2},
        {"64 MiB and one byte", [] { return padded_to(test_images::flat_grey_png(3, 2), 67'108'865); }, too_many_bytes},
        {"16384 wide", [] { return test_images::flat_grey_png(16'384, 1); }, "", 16'384, 1},
        {"16384 high", [] { return test_images::flat_grey_png(1, 16'384); }, "", 1, 16'384},
        {"16385 wide PNG", [] { return test_images::png_header_only(16'385, 1); }, bad_side},
        {"16385 high PNG", [] { return test_images::png_header_only(1, 16'385); }, bad_side},
        {"16385 wide JPEG", [] { return test_images::jpeg_header_only(16'385, 1); }, bad_side},
        {"huge PNG header", [] { return test_images::png_header_only(1'000'000, 1'000'000); }, bad_side},
        {"32 megapixels exactly", [] { return test_images::flat_grey_png(8'000, 4'000, 7); }, "", 8'000, 4'000},
        {"32 megapixels and a row", [] { return test_images::png_header_only(8'000, 4'001); }, too_many_pixels},
        {"32 megapixels and a row, JPEG", [] { return test_images::jpeg_header_only(8'000, 4'001); }, too_many_pixels},
        {"square above 32 megapixels", [] { return test_images::png_header_only(5'657, 5'657); }, too_many_pixels},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = compositor::decode_image(c.make());
        if (c.error.empty()) {
            ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
            EXPECT_EQ(decoded->width, c.width);
            EXPECT_EQ(decoded->height, c.height);
            // Four bytes per pixel, because rows come back as packed RGBA8.
            EXPECT_EQ(decoded->pixels.size(), std::size_t{c.width} * c.height * 4);
        } else {
            ASSERT_FALSE(decoded.has_value());
            EXPECT_EQ(decoded.error().message(), c.error);
        }
    }
}

TEST(DecodeImage, RefusesOtherFormatsByTheirBytes) {
    // Every case must give the format error. That includes the empty input and a PNG signature cut
    // after four bytes, which counts as another format rather than a damaged PNG.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"GIF", {'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,   0, 0, 0xff, 0xff,
                 0xff, ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 'D', 1, 0, ';'}},
        {"BMP", {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0}},
        {"TIFF", {'I', 'I', 42, 0, 8, 0, 0, 0}},
        {"ICO", {0, 0, 1, 0, 1, 0, 16, 16}},
        {"RIFF but not WebP", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"half a PNG signature", {0x89, 'P', 'N', 'G'}},
        {"random bytes", random_bytes(4096, 20'240'601)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto decoded = compositor::decode_image(bytes);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error().message(), wrong_format);
    }
}

// A PNG whose rows hold different bytes, so its compressed data is not tiny.
Bytes noisy_rgb_png(std::uint32_t size) {
    Bytes rows;
    const Bytes noise = random_bytes(std::size_t{size} * size * 3, 5);
    for (std::uint32_t y = 0; y < size; ++y) {
        // Each row is a filter byte of 0, PNG's no-filter type, followed by size * 3 random RGB
        // bytes.
        rows.push_back(0);
        rows.insert(rows.end(), noise.begin() + std::size_t{y} * size * 3,
                    noise.begin() + std::size_t{y + 1} * size * 3);
    }
    return test_images::png({size, size, test_images::rgb, 8, {}, {}}, rows);
}

// Random RGB pixels encoded at quality 90. value() expects the encoder to succeed.
Bytes noisy_jpeg(std::uint32_t size) {
    compositor::RgbImage image{size, size, random_bytes(std::size_t{size} * size * 3, 9)};
    return compositor::encode_jpeg(image, 90).value();
}

struct DamageCase {
    const char* name;
    Bytes bytes;
    std::string headline;
};

TEST(DecodeImage, DamagedFilesGiveErrorsWithTheCodecsCause) {
    const Bytes png = noisy_rgb_png(64);
    const Bytes jpeg = noisy_jpeg(64);
    Bytes png_bad_crc = png;
    // XOR with 0x55 flips four bits of the middle byte.
    png_bad_crc[png.size() / 2] ^= 0x55;  // inside the IDAT data
    Bytes jpeg_bad_precision = test_images::jpeg_header_only(4, 4);
    jpeg_bad_precision[6] = 12;
    // The headlines show where each failure lands. A cut or noise before the size is known, or a
    // zero side, gives no_dimensions rather than bad_side, while damage to the pixel data gives
    // cannot_decode. Either way the chain must hold exactly the headline and a non-empty codec
    // cause.
    const std::vector<DamageCase> cases = {
        {"PNG cut inside its header", Bytes(png.begin(), png.begin() + 20), no_dimensions},
        {"PNG cut inside its pixel data", Bytes(png.begin(), png.begin() + png.size() * 3 / 5), cannot_decode},
        {"PNG with a damaged pixel chunk", png_bad_crc, cannot_decode},
        {"PNG header of width 0", test_images::png_header_only(0, 5), no_dimensions},
        {"PNG header without pixel data", test_images::png_header_only(4, 4), cannot_decode},
        {"JPEG cut inside its header", Bytes(jpeg.begin(), jpeg.begin() + 40), no_dimensions},
        {"JPEG cut inside its pixel data", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), cannot_decode},
        {"JPEG header of height 0", test_images::jpeg_header_only(4, 0), no_dimensions},
        {"JPEG with 12-bit samples", jpeg_bad_precision, no_dimensions},
        {"JPEG without tables", test_images::jpeg_header_only(16, 16), cannot_decode},
        {"JPEG signature and noise",
         [] {
             Bytes b = random_bytes(2048, 77);
             // Only the first three bytes form a JPEG signature, so the noise after them has to
             // fail at the dimension step, not at format detection.
             b[0] = 0xff, b[1] = 0xd8, b[2] = 0xff;
             return b;
         }(),
         no_dimensions},
        {"WebP header and noise",
         [] {
             // A RIFF container tagged WEBP with 2,036 random bytes after it must pass format
             // detection and then fail when the dimensions are read.
             Bytes b = {'R', 'I', 'F', 'F', 0xf8, 0x07, 0, 0, 'W', 'E', 'B', 'P'};
             const Bytes noise = random_bytes(2036, 78);
             b.insert(b.end(), noise.begin(), noise.end());
             return b;
         }(),
         no_dimensions},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = compositor::decode_image(c.bytes);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error().headline(), c.headline);
        ASSERT_EQ(decoded.error().chain().size(), 2u) << decoded.error().message();
        EXPECT_FALSE(decoded.error().chain()[1].empty());
    }
}

TEST(DecodeImage, EveryPrefixOfAFileFailsCleanlyOrDecodesWhole) {
    // Every cut from 0 bytes up to one short of the whole file is decoded. Each call only has to
    // return, and any success must yield the full 8 x 8 RGBA buffer.
    for (const Bytes& file : {noisy_rgb_png(8), noisy_jpeg(8)}) {
        for (std::size_t length = 0; length < file.size(); ++length) {
            const auto decoded = compositor::decode_image(std::span(file.data(), length));
            if (decoded) {
                EXPECT_EQ(decoded->pixels.size(), 8u * 8u * 4u);
            }
        }
        // The whole file must decode, so the loop above cannot pass merely because every input is
        // broken.
        EXPECT_TRUE(compositor::decode_image(file).has_value());
    }
}

struct PixelCase {
    const char* name;
    Bytes bytes;
    std::uint32_t width;
    std::vector<std::uint8_t> rgba;  // every pixel, row by row
};

// Scales a 16-bit sample to 8 bits with rounding. 0x8000 = 32,768 gives 127.50 and rounds to 128,
// and 0x1234 = 4,660 gives 18.13 and becomes 18.
std::uint8_t from16(std::uint32_t v) { return static_cast<std::uint8_t>(std::round(v * 255.0 / 65535.0)); }

TEST(DecodeImage, ConvertsEveryPngLayoutToStraightRgba8) {
    using namespace test_images;
    // Each row starts with a filter byte of 0, and low-depth samples are packed from the most
    // significant bit. So 0b0100'0000 at 2 bits reads as indices 1 then 0, and 0b1010'0000 at 1
    // bit as white, black, white, black. Palette entries past the transparency list stay opaque,
    // and a grey transparency value of 9 makes only that grey transparent. 16-bit samples are
    // big-endian, so 0x12 0x34 is 0x1234.
    const std::vector<PixelCase> cases = {
        {"palette with transparency",
         png({3, 1, palette, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 128}}, {0, 0, 1, 2}),
         3,
         {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}},
        {"2-bit palette",
         png({2, 1, palette, 2, {10, 20, 30, 40, 50, 60}, {}}, {0, 0b0100'0000}),
         2,
         {40, 50, 60, 255, 10, 20, 30, 255}},
        {"grey", png({2, 1, grey, 8, {}, {}}, {0, 7, 200}), 2, {7, 7, 7, 255, 200, 200, 200, 255}},
        {"1-bit grey",
         png({4, 1, grey, 1, {}, {}}, {0, 0b1010'0000}),
         4,
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
        {"grey with alpha",
         png({2, 1, grey_alpha, 8, {}, {}}, {0, 50, 0, 90, 255}),
         2,
         {50, 50, 50, 0, 90, 90, 90, 255}},
        {"grey with a transparent value",
         png({2, 1, grey, 8, {}, {0, 9}}, {0, 9, 10}),
         2,
         {9, 9, 9, 0, 10, 10, 10, 255}},
        {"rgb", png({1, 1, rgb, 8, {}, {}}, {0, 1, 2, 3}), 1, {1, 2, 3, 255}},
        {"rgba", png({1, 1, rgba, 8, {}, {}}, {0, 1, 2, 3, 4}), 1, {1, 2, 3, 4}},
        {"16-bit rgba",
         png({1, 1, rgba, 16, {}, {}}, {0, 0x12, 0x34, 0x80, 0x00, 0xff, 0xff, 0x7f, 0x80}),
         1,
         {from16(0x1234), from16(0x8000), from16(0xffff), from16(0x7f80)}},
        // Adam7 of 2 x 2: pass 1 holds (0, 0), pass 6 (1, 0), pass 7 row 1.
        {"interlaced",
         png({2, 2, grey, 8, {}, {}, 1}, {0, 1, 0, 2, 0, 3, 4}),
         2,
         {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}},
        {"16-bit grey",
         png({1, 1, grey, 16, {}, {}}, {0, 0x80, 0x80}),
         1,
         {from16(0x8080), from16(0x8080), from16(0x8080), 255}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = compositor::decode_image(c.bytes);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
        EXPECT_EQ(decoded->width, c.width);
        // The height follows from the expected bytes: four per pixel, width pixels per row.
        EXPECT_EQ(decoded->height, c.rgba.size() / 4 / c.width);
        EXPECT_EQ(decoded->pixels, c.rgba);
    }
}

TEST(DecodeImage, GreyJpegBecomesOpaqueRgbWithEqualChannels) {
    constexpr std::uint32_t size = 16;
    Bytes samples;
    // A horizontal ramp of 0, 16, ..., 240 repeated on every row. The test allows each lossy
    // sample to differ by up to 3 at quality 100.
    for (std::uint32_t i = 0; i < size * size; ++i) samples.push_back(static_cast<std::uint8_t>((i % size) * 16));
    const auto decoded = compositor::decode_image(test_images::jpeg(size, size, samples, JCS_GRAYSCALE, 100));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    ASSERT_EQ(decoded->width, size);
    ASSERT_EQ(decoded->height, size);
    for (std::uint32_t i = 0; i < size * size; ++i) {
        const auto* p = decoded->pixels.data() + std::size_t{i} * 4;
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_EQ(p[3], 255);
        EXPECT_NEAR(p[0], samples[i], 3);
    }
}

TEST(DecodeImage, AdobeCmykJpegBecomesRgb) {
    // Adobe CMYK is stored inverted (255 = no ink): R = C * K / 255 and so on.
    const Bytes cmyk = {255, 128, 0,   255, 255, 128, 0,   255, 255, 128, 0,   255, 255, 128, 0,   255,
                        200, 255, 255, 102, 200, 255, 255, 102, 200, 255, 255, 102, 200, 255, 255, 102};
    const auto decoded = compositor::decode_image(test_images::jpeg(4, 2, cmyk, JCS_CMYK, 100));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    // Row 0 is C 255, M 128, Y 0, K 255, which gives 255, 128, 0.
    const std::vector<std::vector<int>> expected = {{255, 128, 0, 255}, {80, 102, 102, 255}};  // 200 * 102 / 255 = 80
    for (std::uint32_t y = 0; y < 2; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) {
            const auto p = decoded->at(x, y);
            EXPECT_NEAR(p.r, expected[y][0], 2);
            EXPECT_NEAR(p.g, expected[y][1], 2);
            EXPECT_NEAR(p.b, expected[y][2], 2);
            EXPECT_EQ(p.a, 255);
        }
    }
}

TEST(DecodeImage, LosslessWebpDecodesExactly) {
    const Bytes rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 1,
                        10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    std::uint8_t* encoded = nullptr;
    // The stride is 3 pixels x 4 bytes = 12. A size of 0 means encoding failed, and the buffer is
    // released with WebPFree once copied.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), 3, 2, 12, &encoded);
    ASSERT_GT(size, 0u);
    const Bytes webp(encoded, encoded + size);
    WebPFree(encoded);
    const auto decoded = compositor::decode_image(webp);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    EXPECT_EQ(decoded->width, 3u);
    EXPECT_EQ(decoded->height, 2u);
    // Exact equality covers colours under alpha 1 and 128, so the decoder must return straight
    // values for WebP, not premultiplied ones.
    EXPECT_EQ(decoded->pixels, rgba);
}

// Far below what any of these files once took (up to 2 GB), far above the
// allocator's own noise.
constexpr std::uint64_t small_memory = 32u << 20;

struct HugeChunkCase {
    const char* name;
    Bytes bytes;
    std::string headline;  // empty: decodes
};

TEST(DecodeImage, ChunksClaimingHugeLengthsTakeNoMemoryForThem) {
    // 0x7fff'fff0 is 2,147,483,632 bytes, just under 2^31.
    constexpr std::uint32_t near_2_31 = 0x7fff'fff0;
    std::vector<HugeChunkCase> cases;
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "pCAL", "prVt", "PLTE", "tRNS"}) {
        cases.push_back({type, test_images::png_claiming_chunk(1, 1, type, near_2_31), no_dimensions});
    }
    cases.push_back({"IDAT", test_images::png_claiming_chunk(1, 1, "IDAT", near_2_31), cannot_decode});
    // After the image data nothing more is read: the file decodes.
    Bytes after_pixels = test_images::png({2, 1, test_images::grey, 8, {}, {}}, {0, 7, 9});
    // An IEND chunk is 12 bytes: length, type and CRC, with no data.
    after_pixels.resize(after_pixels.size() - 12);  // IEND
    const Bytes text = test_images::png_claiming_chunk(1, 1, "tEXt", near_2_31);
    // The file now ends with the last 16 bytes of a file whose tEXt claims near_2_31 bytes, in
    // place of IEND.
    after_pixels.insert(after_pixels.end(), text.end() - 16, text.end());
    cases.push_back({"tEXt after the pixels", after_pixels, ""});

    for (const HugeChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        base::Result<compositor::RgbaBitmap> decoded;
        // decoded lives outside the lambda, so the measurement covers only the decode and the
        // result is checked afterwards.
        const auto growth = test_support::peak_memory_growth([&] { decoded = compositor::decode_image(c.bytes); });
        ASSERT_TRUE(growth.has_value()) << "the kernel cannot reset the peak memory of this process";
        EXPECT_LT(*growth, small_memory);
        if (c.headline.empty()) {
            ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
            EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{7, 7, 7, 255, 9, 9, 9, 255}));
        } else {
            ASSERT_FALSE(decoded.has_value());
            EXPECT_EQ(decoded.error().headline(), c.headline);
            ASSERT_EQ(decoded.error().chain().size(), 2u);
            EXPECT_FALSE(decoded.error().chain()[1].empty());
        }
    }
}

// Skipping chunks larger than the reader keeps whole refuses no valid file and
// changes no pixel, on either decoding path.
TEST(DecodeImage, FilesWithLargeAncillaryChunksStillDecode) {
    const test_images::PngLayout layout{2, 1, test_images::rgb, 16, {}, {}};  // libpng's path
    const Bytes rows = {0, 0x10, 0, 0x20, 0, 0x30, 0, 0xff, 0xff, 0, 0, 0x80, 0};
    const Bytes plain = test_images::png(layout, rows);
    // Both an 8-bit and a 16-bit RGB file get the same chunks. The first 33 bytes are the 8-byte
    // signature plus the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC), and the new chunks
    // go between IHDR and the image data.
    for (const bool eight_bit : {false, true}) {
        SCOPED_TRACE(eight_bit ? "8 bits, fast path" : "16 bits, libpng");
        const Bytes base =
            eight_bit ? test_images::png({2, 1, test_images::rgb, 8, {}, {}}, {0, 1, 2, 3, 4, 5, 6}) : plain;
        Bytes with_chunks(base.begin(), base.begin() + 33);               // signature and IHDR
        test_images::png_chunk(with_chunks, "gAMA", {0, 0, 0x3a, 0x98});  // 0.15: would darken if applied
        test_images::png_chunk(with_chunks, "tEXt", test_images::Bytes(100'000, 'a'));
        test_images::png_chunk(with_chunks, "iCCP", random_bytes(20'000, 3));
        test_images::png_chunk(with_chunks, "sBIT", {4, 4, 4});
        with_chunks.insert(with_chunks.end(), base.begin() + 33, base.end());
        const auto expected = compositor::decode_image(base);
        const auto decoded = compositor::decode_image(with_chunks);
        ASSERT_TRUE(expected.has_value()) << expected.error().message();
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
        // Equal pixels show that gAMA, sBIT, the 100,000-byte tEXt and the random iCCP are all
        // ignored, neither applied nor refused.
        EXPECT_EQ(decoded->pixels, expected->pixels);
    }
}

Bytes read_test_file(const std::string& name) {
    // A data root from the environment overrides the relative tests/data path. A missing file
    // reads as no bytes, which the caller's non-empty check catches.
    const char* root = std::getenv("INKVALE_TEST_DATA");
    std::ifstream file(std::filesystem::path(root != nullptr ? root : "tests/data") / "decode_image" / name,
                       std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Inputs found by fuzzing, kept so their fixes stay fixed.
TEST(DecodeImage, KeptFuzzInputsGiveErrorValues) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        // 25 bytes claiming 15,113 x 2,049 pixels: the full bitmap is
        // allocated, then the missing pixel data is reported.
        {"webp_header_without_pixels.webp", cannot_decode},
    };
    for (const auto& [name, headline] : cases) {
        SCOPED_TRACE(name);
        const Bytes bytes = read_test_file(name);
        ASSERT_FALSE(bytes.empty());
        const auto decoded = compositor::decode_image(bytes);
        ASSERT_FALSE(decoded.has_value());
        EXPECT_EQ(decoded.error().headline(), headline);
    }
}

}  // namespace

namespace {

// In two steps the pixels are decode_image's, and the rows are told in order
// up to the last, for every format.
TEST(DecodeImage, InTwoStepsTellsTheRowsInOrderUpToTheLast) {
    // The JPEG gets a 300 x 200 grey ramp of i * 7 / 3 truncated to a byte. PNG and WebP get an
    // RGBA pattern of i % 251, and since 251 divides neither 4 nor the 1,200-byte row, channels
    // and rows differ.
    Bytes grey(std::size_t{300} * 200);
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>(i * 7 / 3);
    auto bitmap = compositor::RgbaBitmap::zeroed(300, 200);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = static_cast<std::uint8_t>(i % 251);
    std::uint8_t* webp = nullptr;
    // The stride is 300 x 4 = 1,200 bytes.
    const std::size_t webp_size = WebPEncodeLosslessRGBA(bitmap.pixels.data(), 300, 200, 300 * 4, &webp);
    const Bytes webp_bytes(webp, webp + webp_size);
    WebPFree(webp);
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"PNG", *compositor::encode_png(bitmap)},
        {"JPEG", test_images::jpeg(300, 200, grey, JCS_GRAYSCALE, 90)},
        {"WebP", webp_bytes},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // The size from checked_image_size lets the caller allocate the target before
        // decode_image_into fills it.
        const auto size = compositor::checked_image_size(bytes);
        ASSERT_TRUE(size.has_value());
        auto target = compositor::RgbaBitmap::zeroed(size->width, size->height);
        std::vector<std::uint32_t> told;
        ASSERT_TRUE(compositor::decode_image_into(bytes, target, [&](std::uint32_t rows) { told.push_back(rows); }));
        EXPECT_EQ(target, compositor::decode_image(bytes).value());
        ASSERT_FALSE(told.empty());
        // is_sorted allows repeats, so the callback may report the same row count twice but never
        // a smaller one, and its last report must be the full height.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.back(), 200u);
    }
    // The two-step path refuses unknown bytes with the same format message as decode_image.
    EXPECT_EQ(compositor::checked_image_size(Bytes{1, 2, 3}).error().message(), "Use a PNG, JPEG, or WebP image");
}

}  // namespace
