/*
 * Tests `encode_png` by decoding its output with the fast decoder, with libpng and with
 * `decode_image`, and requiring exact round trips. Each output is also walked chunk by chunk to
 * check its CRCs and its IHDR-first, IEND-last order. The IDAT data is inflated with zlib and
 * compared byte for byte with libpng's filtered rows. Further cases check that the thread count
 * leaves the bytes unchanged, that the size stays within 3% of a libpng encoding, and that empty
 * images are refused. `encode_jpeg` is checked for its quality range and for dropping alpha.
 */
#include "compositor/encode_image.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "compositor/codecs/png_codec.hpp"
#include "compositor/codecs/png_fast_decoder.hpp"
#include "compositor/decode_image.hpp"
#include "compositor/libpng_reference.hpp"
#include "support/pixel_noise.hpp"

namespace {

using compositor::RgbaBitmap;
using Bytes = std::vector<std::uint8_t>;
using test_support::mix;

RgbaBitmap gradient(std::uint32_t width, std::uint32_t height) {
    auto bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // The casts wrap, so red repeats every 32 columns and alpha falls by one per column.
            bitmap.set(x, y, {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                              static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return bitmap;
}

// Bands of rows that each favour another filter: flat, left-to-right and
// top-to-bottom ramps, a ramp along the diagonal, a chequered ramp across it
// (each sample near the mean of left and above, far from above-left), noise;
// alpha varies too.
RgbaBitmap mixed(std::uint32_t width, std::uint32_t height) {
    auto bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // The index is offset by one, so the noise for pixel (0, 0) comes from `mix(1)`.
            const std::uint32_t n = mix(y * width + x + 1);
            const auto v = [&]() -> std::uint8_t {
                // Rows go in bands of 7, and the bands cycle through six patterns. Rows 28 to 34
                // give band 4, the chequered ramp.
                switch ((y / 7) % 6) {
                    case 0: return 90;
                    case 1: return static_cast<std::uint8_t>(x * 3);
                    case 2: return static_cast<std::uint8_t>(y * 5);
                    case 3: return static_cast<std::uint8_t>(x + 2 * y + (n & 3));
                    // For x = 2, y = 29: 40 + 12 - 6 * 1 + 2 * 1 = 48. The last term flips between
                    // 0 and 2 from pixel to pixel, like a chequerboard.
                    case 4: return static_cast<std::uint8_t>(40 + 6 * x - 6 * (y % 7) + 2 * ((x + y) % 2));
                    default: return static_cast<std::uint8_t>(n);
                }
            }();
            // Alpha stays out of the chequered ramp, which works as meant up
            // to 30 pixels wide (beyond, it wraps past 255).
            const bool plain_alpha = x % 3 == 0 || (y / 7) % 6 == 4;
            // Green wraps past 255 once v exceeds 215, and blue mirrors v.
            bitmap.set(x, y, {v, static_cast<std::uint8_t>(v + 40), static_cast<std::uint8_t>(255 - v),
                              plain_alpha ? std::uint8_t{255} : v});
        }
    }
    return bitmap;
}

// Panels of shaded colour with dark outlines and fine grain, opaque: what an
// exported slice of drawn artwork looks like to the compressor.
RgbaBitmap artwork(std::uint32_t width, std::uint32_t height) {
    auto bitmap = RgbaBitmap::zeroed(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // The grain is the low 4 bits of the noise, 0 to 15, and differs per pixel.
            const std::uint32_t grain = mix(y * width + x) & 15u;
            // Each panel is 110 columns by 90 rows and gets one noise value, whose three 7-bit
            // fields set the base of each channel.
            const std::uint32_t cell = mix((y / 90) * 131 + x / 110);
            // The first 3 rows and columns of every panel are outline.
            const bool outline = (y % 90) < 3 || (x % 110) < 3;
            const auto shade = [&](std::uint32_t base) {
                // Outline pixels are dark, at 20 to 35. Panel pixels shade along x from their base
                // and wrap modulo 256.
                return static_cast<std::uint8_t>(outline ? 20 + grain : (base + grain + (x % 110)) & 255u);
            };
            bitmap.set(x, y, {shade(cell & 127u), shade((cell >> 8) & 127u), shade((cell >> 16) & 127u), 255});
        }
    }
    return bitmap;
}

// One PNG chunk: its four-character type, its payload, and whether the stored CRC matched the one
// computed here.
struct Chunk {
    std::string type;
    Bytes data;
    bool crc_ok = false;
};

// The chunks after the signature, in order.
std::vector<Chunk> chunks_of(const Bytes& png) {
    std::vector<Chunk> chunks;
    const auto u32 = [&](std::size_t at) {
        // PNG stores lengths and CRCs as big-endian 32-bit values.
        return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 |
               png[at + 3];
    };
    // The scan starts after the 8-byte signature. A chunk needs 12 bytes around its payload: 4 for
    // the length, 4 for the type and 4 for the CRC.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = u32(at);
        // A chunk whose stated length runs past the end stops the scan instead of reading out of
        // range.
        if (at + 12 + length > png.size()) break;
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    Bytes(png.begin() + at + 8, png.begin() + at + 8 + length), false};
        // The CRC covers the type and the payload but not the length field.
        chunk.crc_ok = crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4)) == u32(at + 8 + length);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

// The filtered rows, inflated by zlib from the joined IDAT chunks (which also
// checks the stream's Adler-32); empty when zlib refuses them.
Bytes filtered_rows(const Bytes& png, std::size_t expected) {
    Bytes stream;
    for (const Chunk& chunk : chunks_of(png)) {
        if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
    }
    // The buffer is one byte larger than expected. A stream that inflates to too much then fails
    // or comes back with the wrong size, rather than matching after being cut to the expected
    // length.
    Bytes out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return {};
    out.resize(size);
    return out;
}

std::size_t filtered_size(const RgbaBitmap& bitmap) {
    // Each row holds one filter-type byte followed by 4 bytes per pixel. For example, 31 by 17
    // gives (124 + 1) * 17 = 2125.
    return (std::size_t{bitmap.width} * 4 + 1) * bitmap.height;
}

TEST(EncodePng, EveryDecoderReadsEverySize) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
    };
    // One pixel; a small image in one piece; images of several pieces, of
    // short and of long rows; a tall narrow one with a dictionary of many rows.
    const Case cases[] = {{1, 1}, {31, 17}, {300, 700}, {16384, 9}, {4, 16000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        const RgbaBitmap bitmap = mixed(c.width, c.height);
        const auto png = compositor::encode_png(bitmap);
        ASSERT_TRUE(png.has_value()) << png.error().message();

        RgbaBitmap fast = RgbaBitmap::zeroed(c.width, c.height);
        // The fast decoder's result is checked with `EXPECT` rather than `ASSERT`, so a failure
        // there still lets the libpng check run.
        EXPECT_TRUE(compositor::codecs::decode_png_fast(*png, fast));
        EXPECT_EQ(fast, bitmap);
        RgbaBitmap reference = RgbaBitmap::zeroed(c.width, c.height);
        ASSERT_TRUE(compositor::codecs::decode_png_with_libpng(*png, reference));
        EXPECT_EQ(reference, bitmap);
        // The inflated size matches only if the IDAT stream is complete and holds exactly the
        // filtered rows.
        EXPECT_EQ(filtered_rows(*png, filtered_size(bitmap)).size(), filtered_size(bitmap));

        const auto chunks = chunks_of(*png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crc_ok) << chunk.type;
    }
    const RgbaBitmap small = gradient(31, 17);
    // This also goes through the generic decoding entry point, on a separate gradient image.
    EXPECT_EQ(compositor::decode_image(compositor::encode_png(small).value()).value(), small);
}

TEST(EncodePng, OneThreadWritesTheSameBytesAsEight) {
    const RgbaBitmap bitmap = mixed(700, 900);
    const auto eight = compositor::encode_png(bitmap, 8);
    ASSERT_TRUE(eight.has_value());
    const auto chunks = chunks_of(*eight);
    // More than four IDAT chunks show that the image was compressed in several pieces, so byte
    // equality with one thread means the split does not depend on the thread count.
    EXPECT_GT(std::count_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; }), 4);
    EXPECT_EQ(compositor::encode_png(bitmap, 1).value(), *eight);
}

TEST(EncodePng, ChoosesEveryRowsFilterAsLibpngDoes) {
    const RgbaBitmap bitmap = mixed(30, 120);
    const Bytes reference = libpng_reference::encode(bitmap);
    ASSERT_FALSE(reference.empty());
    const Bytes ours = filtered_rows(compositor::encode_png(bitmap).value(), filtered_size(bitmap));
    ASSERT_EQ(ours.size(), filtered_size(bitmap));
    EXPECT_EQ(ours, filtered_rows(reference, filtered_size(bitmap)));
    std::set<std::uint8_t> types;
    // Rows are 30 * 4 + 1 = 121 bytes apart, and the first byte of each row is its filter type.
    // Five distinct values means all five PNG filter types appear.
    for (std::size_t at = 0; at < ours.size(); at += 30 * 4 + 1) types.insert(ours[at]);
    EXPECT_EQ(types.size(), 5u);  // the image makes every filter win somewhere
}

TEST(EncodePng, StaysWithinThreePercentOfOneStream) {
    const RgbaBitmap slice = artwork(800, 1280);
    const std::size_t reference = libpng_reference::encode(slice).size();
    ASSERT_GT(reference, 0u);
    const std::size_t ours = compositor::encode_png(slice).value().size();
    // The limit uses integer arithmetic. A 100000-byte reference allows at most 103000 bytes.
    EXPECT_LE(ours, reference * 103 / 100) << ours << " against " << reference;
}

TEST(EncodePng, RefusesAnImageWithoutPixels) {
    // A zero width, a zero height, or both are refused with the same message.
    for (const RgbaBitmap& empty : {RgbaBitmap::zeroed(0, 0), RgbaBitmap::zeroed(5, 0), RgbaBitmap::zeroed(0, 5)}) {
        const auto png = compositor::encode_png(empty);
        ASSERT_FALSE(png.has_value());
        EXPECT_EQ(png.error().message(),
                  "Cannot encode PNG image: PNG images must be between 1 and 2,147,483,647 pixels on each side");
    }
}

TEST(EncodeJpeg, QualityMustBeWithinOneToHundred) {
    const auto image = compositor::drop_alpha(gradient(8, 8));
    // Both ends just outside the range are refused, as is the largest byte value.
    for (const std::uint8_t quality : {0, 101, 255}) {
        const auto jpeg = compositor::encode_jpeg(image, quality);
        ASSERT_FALSE(jpeg.has_value());
        EXPECT_EQ(jpeg.error().message(), "JPEG quality must be between 1 and 100");
    }
    // Both bounds of the range are accepted.
    for (const std::uint8_t quality : {1, 100}) EXPECT_TRUE(compositor::encode_jpeg(image, quality).has_value());
}

TEST(EncodeJpeg, DropsAlphaAndDecodesCloseToTheColours) {
    const auto bitmap = RgbaBitmap::filled(16, 16, {200, 100, 50, 7});
    const auto image = compositor::drop_alpha(bitmap);
    // `drop_alpha` keeps 3 bytes per pixel in RGB order.
    ASSERT_EQ(image.pixels.size(), 16u * 16u * 3u);
    EXPECT_EQ(image.pixels[0], 200);
    EXPECT_EQ(image.pixels[1], 100);
    EXPECT_EQ(image.pixels[2], 50);
    const auto decoded = compositor::decode_image(compositor::encode_jpeg(image, 95).value());
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
    for (std::uint32_t i = 0; i < 16u * 16u; ++i) {
        const auto* p = decoded->pixels.data() + std::size_t{i} * 4;
        // After a lossy round trip at quality 95, each channel stays within 3 of the source. Alpha
        // decodes as 255 even though the source alpha was 7.
        EXPECT_LE(std::abs(p[0] - 200), 3);
        EXPECT_LE(std::abs(p[1] - 100), 3);
        EXPECT_LE(std::abs(p[2] - 50), 3);
        EXPECT_EQ(p[3], 255);
    }
}

}  // namespace
