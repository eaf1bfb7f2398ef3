/*
 * Tests the PNG fast decoder against libpng as the reference. Each test builds a PNG, either with
 * libpng's own encoder (write_with_libpng) or by hand from chunks and zlib streams (with_chunks,
 * zlib, test_images). It then decodes that file up to three ways: through libpng alone, through
 * decode_png_fast alone, and through the codec's decode_png entry point. The results are reduced
 * to Outcome values and compared. The last test runs the Paeth row unfilter over every possible
 * neighbour triple.
 */
#include "compositor/codecs/png_fast_decoder.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "compositor/codecs/png_codec.hpp"
#include "compositor/codecs/png_row_filters.hpp"
#include "compositor/test_images.hpp"

// libpng is the reference: for every file the fast decoder takes, the pixels
// must be libpng's to the byte; every file it leaves, and every damaged one,
// must end exactly as libpng alone ends it.
namespace {

using test_images::Bytes;
using test_images::PngColor;

// The reduced result of one decode. Two Outcomes are compared by pixels when both succeeded and by
// message when both failed.
struct Outcome {
    bool ok = false;
    std::string error;
    Bytes pixels;

    friend bool operator==(const Outcome& a, const Outcome& b) {
        // A failed decode's bitmap is never compared, so a decoder may leave any bytes behind on
        // failure. Only its error text must match libpng's.
        return a.ok == b.ok && (a.ok ? a.pixels == b.pixels : a.error == b.error);
    }
};

// Found by gtest through argument-dependent lookup, so a failing EXPECT_EQ prints a short summary
// instead of raw struct bytes.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (o.ok ? "pixels, " + std::to_string(o.pixels.size()) + " bytes" : "error \"" + o.error + "\"");
}

// Copies the bitmap's pixels only on success. On failure the pixels stay empty, which matches how
// operator== ignores them.
Outcome outcome_of(const base::Result<void>& result, const compositor::RgbaBitmap& bitmap) {
    if (!result) return {false, result.error().message(), {}};
    return {true, {}, bitmap.pixels};
}

Outcome through_libpng(const Bytes& png, std::uint32_t width, std::uint32_t height) {
    // Zeroed so the reference is deterministic. Any pixel libpng writes replaces the zero.
    auto bitmap = compositor::RgbaBitmap::zeroed(width, height);
    const auto result = compositor::codecs::decode_png_with_libpng(png, bitmap);
    return outcome_of(result, bitmap);
}

// The codec's PNG entry point: the fast decoder, or libpng after it.
Outcome through_codec(const Bytes& png, std::uint32_t width, std::uint32_t height) {
    // Prefilled with a non-zero colour instead of zero, so a pixel the codec never writes shows up
    // as 1, 2, 3, 4 against libpng's value. A zero fill would hide it wherever libpng's value is
    // also zero.
    auto bitmap = compositor::RgbaBitmap::filled(width, height, {1, 2, 3, 4});
    const auto result = compositor::codecs::decode_png(png, bitmap);
    return outcome_of(result, bitmap);
}

// True only when the fast path accepted and decoded the file. False means the codec would fall
// back to libpng.
bool fast_takes(const Bytes& png, std::uint32_t width, std::uint32_t height) {
    auto bitmap = compositor::RgbaBitmap::zeroed(width, height);
    return compositor::codecs::decode_png_fast(png, bitmap);
}

// Bytes per pixel at 8 bits. A palette pixel is one index byte.
std::size_t channels_of(PngColor color) {
    switch (color) {
        case test_images::grey:
            return 1;
        case test_images::grey_alpha:
            return 2;
        case test_images::rgb:
            return 3;
        case test_images::rgba:
            return 4;
        case test_images::palette:
            return 1;
    }
    // Reached only for a value outside the enumerators; 0 channels then gives empty rows.
    return 0;
}

// A 200-entry palette (indices 200..255 lie past it) and 120 alpha values.
Bytes test_palette() {
    // 200 triples, 600 bytes. The blue value wraps through the uint8_t cast, e.g. i = 199 gives
    // 1393 mod 256 = 113.
    Bytes plte;
    for (int i = 0; i < 200; ++i)
        plte.insert(plte.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
    return plte;
}
Bytes test_palette_alpha() {
    Bytes trns;
    // Alpha values 0, 2, ..., 238 for entries 0..119. Entries 120..199 get no tRNS value.
    for (int i = 0; i < 120; ++i) trns.push_back(static_cast<std::uint8_t>(i * 2));
    return trns;
}

// Samples drawn from a few values, so that tRNS colours match and Paeth meets
// its ties; every fourth row is noise. All below `end` (libpng's encoder
// refuses palette indices past the PLTE).
Bytes sample_rows(std::uint32_t width, std::uint32_t height, std::size_t channels, std::uint32_t seed,
                  unsigned end = 256) {
    // Seeded per call, so each image is reproducible from its seed alone.
    std::mt19937 generator(seed);
    constexpr std::uint8_t few[] = {0, 7, 128, 200, 255};
    Bytes samples(std::size_t{width} * height * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The row index is i divided by the row's byte count. For a 7-wide grey image, bytes
        // 21..27 form row 3, the first noisy row.
        const bool noisy = (i / (std::size_t{width} * channels)) % 4 == 3;
        // The modulo applies to both branches, so with end = 200 the values 200 and 255 from `few`
        // become 0 and 55.
        samples[i] = static_cast<std::uint8_t>((noisy ? generator() : few[generator() % 5]) % end);
    }
    return samples;
}

// Encoder settings varied between tests. The defaults let all filters compete, add no colour
// chunks and use 8192-byte IDATs.
struct WriteOptions {
    int filters = PNG_ALL_FILTERS;  // png_set_filter's mask
    bool colour_chunks = false;     // gAMA, cHRM
    std::size_t idat_size = 8192;   // libpng splits the stream into IDATs this long
};

// libpng's own encoder, told which row filters it may choose from.
Bytes write_with_libpng(const test_images::PngLayout& png_layout, const Bytes& samples, const WriteOptions& options) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, std::size_t length) {
            auto* sink = static_cast<Bytes*>(png_get_io_ptr(p));
            sink->insert(sink->end(), data, data + length);
        },
        nullptr);
    // Always 8 bits in the tests here, non-interlaced, so only layout, palette and tRNS vary.
    png_set_IHDR(png, info, png_layout.width, png_layout.height, png_layout.bit_depth, png_layout.color,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    // The palette is read in whole triples. A trailing one or two bytes would be dropped.
    for (std::size_t i = 0; i + 2 < png_layout.palette.size(); i += 3) {
        entries.push_back({png_layout.palette[i], png_layout.palette[i + 1], png_layout.palette[i + 2]});
    }
    if (!entries.empty()) png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
    if (!png_layout.transparency.empty()) {
        // A palette tRNS is a list of alpha values per index. For grey and RGB it is one colour
        // given as big-endian 16-bit samples.
        if (png_layout.color == test_images::palette) {
            png_set_tRNS(png, info, png_layout.transparency.data(), static_cast<int>(png_layout.transparency.size()),
                         nullptr);
        } else {
            const auto& t = png_layout.transparency;
            png_color_16 colour{};
            // Grey layouts pass two bytes: {0, 7} marks grey 7 as transparent.
            colour.gray = static_cast<png_uint_16>(t[0] << 8 | t[1]);
            // Six bytes mean RGB. {0, 7, 0, 128, 0, 255} gives red 7, green 128, blue 255. The
            // grey field is also set from the first pair then, and RGB images do not read it.
            if (t.size() == 6) {
                colour.red = static_cast<png_uint_16>(t[0] << 8 | t[1]);
                colour.green = static_cast<png_uint_16>(t[2] << 8 | t[3]);
                colour.blue = static_cast<png_uint_16>(t[4] << 8 | t[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    if (options.colour_chunks) {
        png_set_gAMA(png, info, 1.0 / 1.8);
        // White point and primaries given as chromaticities. Together with gAMA, these are the
        // chunks a decoder could correct colours by.
        png_set_cHRM(png, info, 0.3, 0.3, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06);
    }
    // One filter bit forces that filter on every row. PNG_ALL_FILTERS lets libpng choose per row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, options.filters);
    png_set_compression_buffer_size(png, options.idat_size);
    png_write_info(png, info);
    // Bytes per row without the filter byte. A 7 x 5 RGB image has 105 samples, so a stride of 21.
    const std::size_t stride = samples.size() / png_layout.height;
    for (std::uint32_t y = 0; y < png_layout.height; ++y) png_write_row(png, samples.data() + y * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// One colour layout to test. An empty palette or transparency means the chunk is not written.
struct Layout {
    const char* name;
    PngColor color;
    Bytes palette;
    Bytes transparency;
};

std::vector<Layout> layouts() {
    return {
        {"grey", test_images::grey, {}, {}},
        {"grey with tRNS", test_images::grey, {}, {0, 7}},
        {"grey and alpha", test_images::grey_alpha, {}, {}},
        {"RGB", test_images::rgb, {}, {}},
        {"RGB with tRNS", test_images::rgb, {}, {0, 7, 0, 128, 0, 255}},
        {"RGBA", test_images::rgba, {}, {}},
        {"palette", test_images::palette, test_palette(), {}},
        {"palette with tRNS", test_images::palette, test_palette(), test_palette_alpha()},
    };
}

struct Size {
    std::uint32_t width;
    std::uint32_t height;
};
// 1 x 1 and 1 x 6 leave no left neighbour beyond the first pixel. 301 x 40 gives long rows and
// many IDATs.
constexpr Size sizes[] = {{1, 1}, {1, 6}, {7, 5}, {33, 9}, {301, 40}};

TEST(PngFastDecoder, GivesLibpngsPixelsForEveryLayoutFilterAndSize) {
    const std::pair<const char*, int> filters[] = {
        {"None", PNG_FILTER_NONE},   {"Sub", PNG_FILTER_SUB},     {"Up", PNG_FILTER_UP},
        {"Average", PNG_FILTER_AVG}, {"Paeth", PNG_FILTER_PAETH}, {"adaptive", PNG_ALL_FILTERS},
    };
    // Incremented per case, so each of the 8 x 6 x 5 = 240 images has different samples.
    std::uint32_t seed = 1;
    for (const auto& layout : layouts()) {
        for (const auto& [filter_name, filter] : filters) {
            for (const Size size : sizes) {
                SCOPED_TRACE(std::string(layout.name) + ", " + filter_name + ", " + std::to_string(size.width) + " x " +
                             std::to_string(size.height));
                const test_images::PngLayout png_layout{
                    size.width, size.height, layout.color, 8, layout.palette, layout.transparency, 0};
                // Palette layouts keep indices below 200 so libpng's encoder accepts them.
                const Bytes samples = sample_rows(size.width, size.height, channels_of(layout.color), seed++,
                                                  layout.palette.empty() ? 256 : 200);
                // Small IDATs: the stream spans many chunks.
                const Bytes png = write_with_libpng(png_layout, samples, {filter, false, 64});
                const Outcome reference = through_libpng(png, size.width, size.height);
                // The file must be one libpng reads. Otherwise the comparison below proves
                // nothing.
                ASSERT_TRUE(reference.ok) << reference.error;
                // Every layout here is one the fast decoder is meant to read, so falling back to
                // libpng counts as a failure.
                EXPECT_TRUE(fast_takes(png, size.width, size.height));
                EXPECT_EQ(through_codec(png, size.width, size.height), reference);
            }
        }
    }
}

// Filter type bytes and samples at random, palette indices past the PLTE
// included, in one zlib stream with a 32 KiB window.
TEST(PngFastDecoder, GivesLibpngsPixelsForRandomFilteredRows) {
    // A fixed seed keeps the random files the same from run to run.
    std::mt19937 generator(7);
    for (const auto& layout : layouts()) {
        for (const Size size : sizes) {
            SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            Bytes rows;
            for (std::uint32_t y = 0; y < size.height; ++y) {
                // Filter types 0..4 only, so every row is valid. Type 5 is covered as damage
                // below.
                rows.push_back(static_cast<std::uint8_t>(generator() % 5));
                for (std::size_t i = 0; i < size.width * channels_of(layout.color); ++i) {
                    // For palette layouts, any value 200..255 is an index past the PLTE. The two
                    // decoders must then agree on what such a pixel becomes.
                    rows.push_back(static_cast<std::uint8_t>(generator()));
                }
            }
            const Bytes png = test_images::png(
                {size.width, size.height, layout.color, 8, layout.palette, layout.transparency, 0}, rows);
            const Outcome reference = through_libpng(png, size.width, size.height);
            ASSERT_TRUE(reference.ok) << reference.error;
            EXPECT_TRUE(fast_takes(png, size.width, size.height));
            EXPECT_EQ(through_codec(png, size.width, size.height), reference);
        }
    }
}

// Colour chunks change nothing: libpng applies no correction either.
TEST(PngFastDecoder, IgnoresColourChunksAsLibpngDoes) {
    // 9 x 4 RGBA, with gAMA and cHRM written by setting colour_chunks to true.
    const test_images::PngLayout png_layout{9, 4, test_images::rgba, 8, {}, {}, 0};
    const Bytes png = write_with_libpng(png_layout, sample_rows(9, 4, 4, 3), {PNG_ALL_FILTERS, true, 8192});
    EXPECT_TRUE(fast_takes(png, 9, 4));
    EXPECT_EQ(through_codec(png, 9, 4), through_libpng(png, 9, 4));
}

// Each row is the filter byte, then x * 31 + y truncated to 8 bits. For y = 2, pixel 4 holds 126.
Bytes grey_rows(std::uint32_t width, std::uint32_t height, std::uint8_t filter) {
    Bytes rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(filter);
        for (std::uint32_t x = 0; x < width; ++x) rows.push_back(static_cast<std::uint8_t>(x * 31 + y));
    }
    return rows;
}

// A grey 5 x 3 PNG with its chunks as given (IHDR first, then `chunks`).
Bytes with_chunks(const std::vector<std::pair<std::string, Bytes>>& chunks, std::uint8_t depth = 8,
                  PngColor color = test_images::grey, std::uint8_t interlace = 0) {
    // Only the header and chunk list vary, so a single damaged or unusual chunk can be tested on
    // its own.
    Bytes out = test_images::png_signature_and_header({5, 3, color, depth, {}, {}, interlace});
    for (const auto& [type, data] : chunks) test_images::png_chunk(out, type, data);
    return out;
}

// Level 9. window_bits sets the window the stream header claims: 15 is 32 KiB, 9 is 512 bytes.
Bytes zlib(const Bytes& data, int window_bits = 15) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the output so one deflate call with Z_FINISH can hold the whole stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytes::value_type*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Layouts the fast decoder does not read, and damage of every kind: it leaves
// all of them to libpng, so the result and its message stay libpng's.
TEST(PngFastDecoder, LeavesEverythingElseToLibpng) {
    // Five grey pixels with filter None: six bytes a row, 18 in all.
    const Bytes rows = grey_rows(5, 3, 0);
    const Bytes stream = zlib(rows);
    Bytes bad_crc = with_chunks({{"IDAT", stream}, {"IEND", {}}});
    // The offset is 8 signature bytes, 25 for the IHDR chunk (length, type, 13 data bytes, CRC), 8
    // for the IDAT length and type, then 2 into its data.
    bad_crc[8 + 25 + 8 + 2] ^= 0x40;  // a byte inside the IDAT data
    Bytes bad_filter_rows = rows;
    // Byte 6 is the filter byte of the second row, since each row is 6 bytes.
    bad_filter_rows[6] = 5;
    Bytes reversed_window = stream;
    reversed_window[0] = 0x88;  // claims a 64 KiB window
    // 16-bit grey, 5 pixels: a filter byte and 10 sample bytes, 11 bytes a row.
    const Bytes sixteen_bit_rows = [] {
        Bytes r;
        for (int y = 0; y < 3; ++y) r.insert(r.end(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        return r;
    }();
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"16-bit", with_chunks({{"IDAT", zlib(sixteen_bit_rows)}, {"IEND", {}}}, 16)},
        {"4-bit grey", with_chunks({{"IDAT", zlib(Bytes{0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9})}, {"IEND", {}}}, 4)},
        {"interlaced", with_chunks({{"IDAT", stream}, {"IEND", {}}}, 8, test_images::grey, 1)},
        {"IDAT CRC broken", bad_crc},
        {"filter type 5", with_chunks({{"IDAT", zlib(bad_filter_rows)}, {"IEND", {}}})},
        {"stream one row short", with_chunks({{"IDAT", zlib(Bytes(rows.begin(), rows.end() - 6))}, {"IEND", {}}})},
        {"stream one byte long", with_chunks({{"IDAT", zlib(concat(rows, {0}))}, {"IEND", {}}})},
        {"stream cut short", with_chunks({{"IDAT", Bytes(stream.begin(), stream.end() - 5)}, {"IEND", {}}})},
        {"bytes after the stream", with_chunks({{"IDAT", concat(stream, {1, 2, 3})}, {"IEND", {}}})},
        {"checksum broken",
         with_chunks({{"IDAT", concat(Bytes(stream.begin(), stream.end() - 1), {std::uint8_t(stream.back() ^ 1)})},
                      {"IEND", {}}})},
        {"window past 32 KiB", with_chunks({{"IDAT", reversed_window}, {"IEND", {}}})},
        {"no IDAT", with_chunks({{"IEND", {}}})},
        {"file ends in the IDAT", Bytes(bad_crc.begin(), bad_crc.begin() + 45)},
        {"IDAT split by another chunk", with_chunks({{"IDAT", Bytes(stream.begin(), stream.begin() + 4)},
                                                     {"tEXt", {'a', 0, 'b'}},
                                                     {"IDAT", Bytes(stream.begin() + 4, stream.end())},
                                                     {"IEND", {}}})},
        {"unknown critical chunk", with_chunks({{"ABCD", {}}, {"IDAT", stream}, {"IEND", {}}})},
        {"PLTE in a grey image", with_chunks({{"PLTE", {1, 2, 3}}, {"IDAT", stream}, {"IEND", {}}})},
        {"tRNS past 8 bits", with_chunks({{"tRNS", {1, 7}}, {"IDAT", stream}, {"IEND", {}}})},
        {"tRNS of the wrong length", with_chunks({{"tRNS", {0, 7, 0}}, {"IDAT", stream}, {"IEND", {}}})},
        {"tRNS twice", with_chunks({{"tRNS", {0, 7}}, {"tRNS", {0, 8}}, {"IDAT", stream}, {"IEND", {}}})},
        {"palette without PLTE", with_chunks({{"IDAT", stream}, {"IEND", {}}}, 8, test_images::palette)},
    };
    // Each case must be refused by the fast path. The codec's result and message must then equal
    // libpng's alone.
    for (const auto& [name, png] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fast_takes(png, 5, 3));
        EXPECT_EQ(through_codec(png, 5, 3), through_libpng(png, 5, 3));
    }
    // A file whose header disagrees with the bitmap it is asked to fill.
    EXPECT_FALSE(fast_takes(with_chunks({{"IDAT", stream}, {"IEND", {}}}), 5, 4));
}

// zlib under libpng keeps only the window the stream claims, libdeflate always
// 32 KiB: a smaller claimed window is read only when the whole image fits in it.
TEST(PngFastDecoder, ReadsASmallWindowOnlyWhenTheImageFitsInIt) {
    // A 512-byte window. The inflated image is 3 rows of 6 bytes, 18 bytes, so every match reaches
    // only inside it.
    const Bytes fits = with_chunks({{"IDAT", zlib(grey_rows(5, 3, 1), 9)}, {"IEND", {}}});
    EXPECT_TRUE(fast_takes(fits, 5, 3));
    EXPECT_EQ(through_codec(fits, 5, 3), through_libpng(fits, 5, 3));

    // 100 x 10 inflates to 10 rows of 101 bytes, 1010 bytes, more than the 512-byte window. The
    // fast path must refuse it.
    Bytes wide = test_images::png_signature_and_header({100, 10, test_images::grey, 8, {}, {}, 0});
    test_images::png_chunk(wide, "IDAT", zlib(grey_rows(100, 10, 2), 9));
    test_images::png_chunk(wide, "IEND", {});
    EXPECT_FALSE(fast_takes(wide, 100, 10));
    EXPECT_EQ(through_codec(wide, 100, 10), through_libpng(wide, 100, 10));
}

// Damage inside the compressed data, behind valid CRCs: wherever libdeflate
// still accepts the stream the pixels must be libpng's, otherwise libpng's
// error stands.
TEST(PngFastDecoder, DamagedStreamsEndAsInLibpng) {
    std::mt19937 generator(11);
    for (const auto& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        // Filter types cycle 0..4 by row, and samples lie in 0..2, so matches and all filters
        // appear in a short stream.
        const Size size{23, 7};
        const test_images::PngLayout png_layout{
            size.width, size.height, layout.color, 8, layout.palette, layout.transparency, 0};
        Bytes rows;
        for (std::uint32_t y = 0; y < size.height; ++y) {
            rows.push_back(static_cast<std::uint8_t>(y % 5));
            for (std::size_t i = 0; i < size.width * channels_of(layout.color); ++i) {
                rows.push_back(static_cast<std::uint8_t>(generator() % 3));
            }
        }
        const Bytes stream = zlib(rows);
        // 60 trials of 1 to 3 single-bit flips anywhere in the stream, header and Adler-32
        // included.
        for (int trial = 0; trial < 60; ++trial) {
            Bytes damaged = stream;
            const int flips = 1 + static_cast<int>(generator() % 3);
            for (int f = 0; f < flips; ++f) {
                damaged[generator() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (generator() % 8));
            }
            // Built from the same layout each trial. Only the IDAT data differs.
            Bytes png = test_images::png_signature_and_header(png_layout);
            test_images::png_chunk(png, "IDAT", damaged);
            test_images::png_chunk(png, "IEND", {});
            SCOPED_TRACE(trial);
            // Only agreement is checked. Whether the fast path took the damaged file does not
            // matter.
            EXPECT_EQ(through_codec(png, size.width, size.height), through_libpng(png, size.width, size.height));
        }
    }
}

// Images of several batches (rows of the palette layout are 701 bytes, of RGBA
// 2,801): rows are told in order, batch by batch up to the last, and every
// row told already holds libpng's pixels; damage late in the stream fails the
// file after rows were told, as libpng fails it.
TEST(PngFastDecoder, TellsRowsAsTheyComeWithTheirFinalPixels) {
    // Large enough that the image is decoded in more than two batches, as asserted below.
    const Size size{700, 900};
    for (const auto& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        const std::size_t channels = channels_of(layout.color);
        const unsigned end = layout.color == test_images::palette ? 200 : 256;
        const test_images::PngLayout png_layout{
            size.width, size.height, layout.color, 8, layout.palette, layout.transparency, 0};
        // Default WriteOptions: adaptive filters and 8192-byte IDATs, so the stream spans many
        // chunks.
        const Bytes png = write_with_libpng(png_layout, sample_rows(size.width, size.height, channels, 5, end), {});
        const Outcome expected = through_libpng(png, size.width, size.height);
        ASSERT_TRUE(expected.ok);

        auto bitmap = compositor::RgbaBitmap::zeroed(size.width, size.height);
        std::vector<std::uint32_t> told;
        bool rows_final = true;
        // The callback gets the count of rows finished so far. Rows 0 to rows - 1 must already
        // equal libpng's, which byte_index(0, rows) bounds as a prefix.
        ASSERT_TRUE(compositor::codecs::decode_png_fast(png, bitmap, [&](std::uint32_t rows) {
            told.push_back(rows);
            const std::size_t bytes = bitmap.byte_index(0, rows);
            rows_final =
                rows_final && std::equal(bitmap.pixels.begin(), bitmap.pixels.begin() + bytes, expected.pixels.begin());
        }));
        EXPECT_TRUE(rows_final);
        // More than two reports show that rows were reported in batches, not once at the end.
        ASSERT_GT(told.size(), 2u);
        // Non-decreasing counts: no report goes back over rows already reported.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_EQ(told.back(), size.height);

        // The last IDAT's data damaged behind a valid CRC.
        const std::size_t idat_end = png.size() - 16;  // its CRC, then IEND
        std::size_t idat_start = 8;
        // Walks the chunks from after the signature. Each one is 12 bytes (length, type, CRC) plus
        // its data length. The loop ends with idat_start at the last chunk before idat_end, the
        // final IDAT.
        for (std::size_t at = 8; at < idat_end;) {
            idat_start = at;
            at += 12 + ((std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                        (std::size_t{png[at + 2]} << 8) | png[at + 3]);
        }
        Bytes damaged = png;
        // XORs every seventh byte of the final IDAT's last 200 data bytes, never reaching into its
        // length or type.
        for (std::size_t i = std::max(idat_start + 8, idat_end - 200); i < idat_end; i += 7) damaged[i] ^= 0x5a;
        const auto crc = static_cast<std::uint32_t>(
            ::crc32(0, damaged.data() + idat_start + 4, static_cast<uInt>(idat_end - idat_start - 4)));
        for (int i = 0; i < 4; ++i) damaged[idat_end + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        std::uint32_t last_told = 0;
        auto target = compositor::RgbaBitmap::zeroed(size.width, size.height);
        const auto result =
            compositor::codecs::decode_png(damaged, target, [&](std::uint32_t rows) { last_told = rows; });
        const Outcome libpng = through_libpng(damaged, size.width, size.height);
        EXPECT_EQ(outcome_of(result, target), libpng);
        // When libpng rejects the damaged file, the codec must not have reported the full height
        // before failing.
        if (!libpng.ok) {
            EXPECT_LT(last_told, size.height);
        }
    }
}

// The format's own form of the predictor.
int textbook_paeth(int left, int above, int upper_left) {
    // Ties go first to left, then to above, which is what makes the order of the comparisons
    // matter.
    const int p = left + above - upper_left;
    const int to_left = std::abs(p - left);
    const int to_above = std::abs(p - above);
    const int to_upper_left = std::abs(p - upper_left);
    if (to_left <= to_above && to_left <= to_upper_left) return left;
    return to_above <= to_upper_left ? above : upper_left;
}

// Every (left, above, upper left): one row of one-byte pixels per (left,
// above) pair. Even pixels are steered to the value `left`, odd pixels carry
// zero so they come out as the predictor itself, over an upper left of c.
TEST(PngRowFilters, PaethPicksTheFormatsNeighbourForEveryInput) {
    // Filter type 4. Each (a, b) pair gets one 512-byte row, so 65,536 rows in all.
    constexpr std::uint8_t paeth = 4;
    Bytes above(512);
    Bytes row(512);
    Bytes expected(512);
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            // For c = 0 both start at 0, as the format treats the bytes before the first pixel.
            int previous = 0;        // the unfiltered pixel to the left
            int previous_above = 0;  // the byte above that one
            for (int c = 0; c < 256; ++c) {
                above[2 * c] = static_cast<std::uint8_t>(c);
                above[2 * c + 1] = static_cast<std::uint8_t>(b);
                // The even pixel's filtered byte is a minus its prediction, wrapping mod 256, so
                // unfiltering gives back exactly a.
                row[2 * c] = static_cast<std::uint8_t>(a - textbook_paeth(previous, c, previous_above));
                expected[2 * c] = static_cast<std::uint8_t>(a);
                row[2 * c + 1] = 0;
                // The odd pixel has left a, above b and upper left c, the byte above the even
                // pixel. Its filtered byte is 0, so it decodes to the predictor itself.
                expected[2 * c + 1] = static_cast<std::uint8_t>(textbook_paeth(a, b, c));
                previous = expected[2 * c + 1];
                // The next even pixel's upper left is above[2c + 1], which holds b.
                previous_above = b;
            }
            // The same buffer is passed twice, so the row is unfiltered in place with one byte per
            // pixel.
            ASSERT_TRUE(compositor::codecs::unfilter_png_row(paeth, row, row, above, 1));
            ASSERT_EQ(row, expected) << "left " << a << ", above " << b;
        }
    }
}

}  // namespace
