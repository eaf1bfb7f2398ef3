#include "compositor/codecs/png_fast_decoder.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "compositor/codecs/png_row_filters.hpp"
#include "compositor/huge_pages.hpp"

// Only input that libpng would read the same way is decoded here; at the
// first thing out of the ordinary the file goes to libpng instead, so no
// message of ours stands in for libpng's. One difference is left, on broken
// streams only: libdeflate accepts the distance codes 30 and 31, which the
// format reserves and zlib refuses, so such a file decodes here to some pixels
// where libpng fails. Working memory stays within the decoder limit: the raw
// image (at most 32 megapixels of RGBA) and a copy of the stream (at most the
// 64 MiB input).
namespace compositor::codecs {
namespace {

constexpr std::array<std::uint8_t, 8> png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t max_chunk_length = 0x7fff'ffff;  // 2^31 - 1, as the format allows
constexpr std::size_t chunk_overhead = 12;                // length, type, CRC
constexpr std::size_t header_length = 13;

enum ColorType : std::uint8_t { grey = 0, rgb = 2, palette = 3, grey_alpha = 4, rgba = 6 };

struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
    bool crc_ok = false;
};

std::uint32_t read_u32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool is_letter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Splits chunks off the front of the input; empty at the end of the bytes or
// at a chunk that does not fit in them or is malformed.
struct ChunkReader {
    std::span<const std::uint8_t> rest;

    std::optional<Chunk> next() {
        if (rest.size() < chunk_overhead) return std::nullopt;
        const std::uint32_t length = read_u32(rest.data());
        if (length > max_chunk_length || length > rest.size() - chunk_overhead) return std::nullopt;
        const std::uint8_t* type = rest.data() + 4;
        for (int i = 0; i < 4; ++i) {
            if (!is_letter(type[i])) return std::nullopt;
        }
        const std::uint32_t stored_crc = read_u32(type + 4 + length);
        Chunk chunk{std::string_view(reinterpret_cast<const char*>(type), 4), {type + 4, length},
                    libdeflate_crc32(0, type, std::size_t{length} + 4) == stored_crc};
        rest = rest.subspan(chunk_overhead + length);
        return chunk;
    }
};

bool is_critical(const Chunk& chunk) { return (static_cast<std::uint8_t>(chunk.type[0]) & 0x20) == 0; }

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ColorType color = grey;
    std::size_t channels = 1;
};

std::optional<Header> parse_header(const Chunk& chunk) {
    if (chunk.type != "IHDR" || chunk.data.size() != header_length || !chunk.crc_ok) return std::nullopt;
    const std::uint8_t* d = chunk.data.data();
    const std::uint8_t bit_depth = d[8];
    const std::uint8_t color = d[9];
    // Compression, filter and interlace methods: only 0 (deflate, adaptive, none).
    if (bit_depth != 8 || d[10] != 0 || d[11] != 0 || d[12] != 0) return std::nullopt;
    std::size_t channels = 0;
    switch (color) {
        case grey: channels = 1; break;
        case rgb: channels = 3; break;
        case palette: channels = 1; break;
        case grey_alpha: channels = 2; break;
        case rgba: channels = 4; break;
        default: return std::nullopt;
    }
    return Header{read_u32(d), read_u32(d + 4), static_cast<ColorType>(color), channels};
}

// What turns samples into RGBA: the palette (256 entries, those past the
// PLTE's own black and opaque, as libpng reads them) with tRNS alpha, or the
// one grey or RGB value that tRNS makes transparent.
struct Colours {
    std::size_t palette_entries = 0;
    std::array<std::array<std::uint8_t, 4>, 256> palette{};
    bool has_transparency = false;
    std::array<std::uint8_t, 3> transparent{};
};

bool read_palette(const Chunk& chunk, const Header& header, Colours& colours) {
    const std::size_t entries = chunk.data.size() / 3;
    if (header.color != palette || colours.palette_entries != 0 || !chunk.crc_ok || chunk.data.size() % 3 != 0 ||
        entries == 0 || entries > 256) {
        return false;
    }
    for (auto& entry : colours.palette) entry = {0, 0, 0, 255};
    for (std::size_t i = 0; i < entries; ++i) {
        colours.palette[i] = {chunk.data[i * 3], chunk.data[i * 3 + 1], chunk.data[i * 3 + 2], 255};
    }
    colours.palette_entries = entries;
    return true;
}

bool read_transparency(const Chunk& chunk, const Header& header, Colours& colours) {
    if (!chunk.crc_ok || colours.has_transparency) return false;
    const auto& d = chunk.data;
    switch (header.color) {
        case palette:
            if (d.empty() || d.size() > colours.palette_entries) return false;
            for (std::size_t i = 0; i < d.size(); ++i) colours.palette[i][3] = d[i];
            break;
        case grey:
            // 16-bit values past 255 are left to libpng, which warns about them.
            if (d.size() != 2 || d[0] != 0) return false;
            colours.transparent = {d[1], d[1], d[1]};
            break;
        case rgb:
            if (d.size() != 6 || d[0] != 0 || d[2] != 0 || d[4] != 0) return false;
            colours.transparent = {d[1], d[3], d[5]};
            break;
        default: return false;
    }
    colours.has_transparency = true;
    return true;
}

// The zlib stream claims a window size; zlib (under libpng) honours it, while
// libdeflate always allows 32 KiB. They agree only when the claimed window is
// the full 32 KiB or holds the whole output.
bool window_agrees(std::span<const std::uint8_t> stream, std::size_t output_size) {
    if (stream.empty()) return false;
    const unsigned window_bits = (stream[0] >> 4) + 8u;
    return window_bits == 15 || (window_bits < 15 && output_size <= (std::size_t{1} << window_bits));
}

// libpng refuses an IDAT longer than the raw data plus the most a zlib stream
// of stored blocks can add to it; such files are left to it.
std::size_t idat_bound(std::size_t raw_size, std::size_t raw_row_size) {
    constexpr std::size_t longest_row_counted = 32'566;
    return raw_size + 6 + 5 * (raw_size / std::min(raw_row_size, longest_row_counted) + 1);
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// A buffer for the stream or the raw image, each written once front to back:
// huge pages spare most of the page faults (a tenth of the decode of a large page).
std::unique_ptr<std::uint8_t[]> scratch_buffer(std::size_t size) {
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    advise_huge_pages(buffer.get(), size);
    return buffer;
}

// Inflates the whole zlib stream to exactly `size` bytes, consuming all of it.
std::unique_ptr<std::uint8_t[]> inflate_exactly(std::span<const std::uint8_t> stream, std::size_t size) {
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return nullptr;
    auto out = scratch_buffer(size);
    std::size_t consumed = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(decompressor.get(), stream.data(), stream.size(),
                                                                   out.get(), size, &consumed, nullptr);
    if (result != LIBDEFLATE_SUCCESS || consumed != stream.size()) return nullptr;
    return out;
}

// One unfiltered row of grey, grey and alpha, RGB or palette samples to RGBA.
void expand_row(const Header& header, const Colours& colours, const std::uint8_t* in, std::uint8_t* out) {
    const std::uint32_t width = header.width;
    switch (header.color) {
        case rgba: return;  // unfiltered straight into the bitmap
        case rgb:
            for (std::uint32_t x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
                if (colours.has_transparency && in[0] == colours.transparent[0] && in[1] == colours.transparent[1] &&
                    in[2] == colours.transparent[2]) {
                    out[3] = 0;
                }
            }
            return;
        case grey:
            for (std::uint32_t x = 0; x < width; ++x, ++in, out += 4) {
                out[0] = out[1] = out[2] = in[0];
                out[3] = colours.has_transparency && in[0] == colours.transparent[0] ? 0 : 255;
            }
            return;
        case grey_alpha:
            for (std::uint32_t x = 0; x < width; ++x, in += 2, out += 4) {
                out[0] = out[1] = out[2] = in[0];
                out[3] = in[1];
            }
            return;
        case palette:
            for (std::uint32_t x = 0; x < width; ++x, ++in, out += 4) std::memcpy(out, colours.palette[*in].data(), 4);
            return;
    }
}

bool decode(std::span<const std::uint8_t> bytes, RgbaBitmap& target) {
    if (bytes.size() < png_signature.size() || !std::equal(png_signature.begin(), png_signature.end(), bytes.begin())) {
        return false;
    }
    ChunkReader reader{bytes.subspan(png_signature.size())};
    auto chunk = reader.next();
    if (!chunk) return false;
    const std::optional<Header> header = parse_header(*chunk);
    if (!header || header->width != target.width || header->height != target.height) return false;
    const std::size_t row_bytes = std::size_t{header->width} * header->channels;
    const std::size_t raw_size = std::size_t{header->height} * (row_bytes + 1);

    // Chunks before the image data.
    Colours colours;
    for (chunk = reader.next(); chunk && chunk->type != "IDAT"; chunk = reader.next()) {
        if (chunk->type == "PLTE") {
            if (!read_palette(*chunk, *header, colours)) return false;
        } else if (chunk->type == "tRNS") {
            if (!read_transparency(*chunk, *header, colours)) return false;
        } else if (is_critical(*chunk)) {
            return false;  // a second IHDR, an early IEND, or one we do not know
        }
        // Other ancillary chunks (gAMA, sRGB, iCCP, text, ...) do not change
        // the pixels libpng gives us: it applies no colour correction.
    }
    if (!chunk || (header->color == palette && colours.palette_entries == 0)) return false;

    // The image data: consecutive IDAT chunks holding one zlib stream, with
    // nothing after it.
    const Chunk first = *chunk;
    const ChunkReader after_first = reader;
    std::size_t stream_size = 0;  // bounded by the input's size
    std::size_t idat_count = 0;
    for (ChunkReader scan = after_first; chunk && chunk->type == "IDAT"; chunk = scan.next()) {
        if (!chunk->crc_ok || chunk->data.size() > idat_bound(raw_size, row_bytes + 1)) return false;
        stream_size += chunk->data.size();
        ++idat_count;
    }
    // Deflate puts at most 1,032 bytes of output in a byte of input: a stream
    // too short to fill the image is left to libpng, which fails it row by
    // row, before a buffer for the whole image is taken for it.
    constexpr std::size_t max_inflate_ratio = 1'032;
    if (stream_size * max_inflate_ratio < raw_size) return false;
    std::unique_ptr<std::uint8_t[]> joined;
    std::span<const std::uint8_t> stream = first.data;
    if (idat_count > 1) {
        joined = scratch_buffer(stream_size);
        std::uint8_t* end = std::copy(first.data.begin(), first.data.end(), joined.get());
        ChunkReader scan = after_first;
        for (auto idat = scan.next(); idat && idat->type == "IDAT"; idat = scan.next()) {
            end = std::copy(idat->data.begin(), idat->data.end(), end);
        }
        stream = {joined.get(), stream_size};
    }
    if (!window_agrees(stream, raw_size)) return false;
    const std::unique_ptr<std::uint8_t[]> raw = inflate_exactly(stream, raw_size);
    if (!raw) return false;

    // Each row: its filter type byte, then the samples, unfiltered against the
    // row above (zeros above the first). RGBA rows are unfiltered straight
    // into the bitmap, the others in place and then expanded.
    const std::vector<std::uint8_t> zeros(row_bytes, 0);
    const std::uint8_t* above = zeros.data();
    for (std::uint32_t y = 0; y < header->height; ++y) {
        std::uint8_t* line = raw.get() + std::size_t{y} * (row_bytes + 1);
        const std::span<std::uint8_t> samples(line + 1, row_bytes);
        const std::span<std::uint8_t> out = header->color == rgba ? target.row(y) : samples;
        if (!unfilter_png_row(line[0], samples, out, {above, row_bytes}, header->channels)) return false;
        if (header->color != rgba) expand_row(*header, colours, out.data(), target.row(y).data());
        above = out.data();
    }
    return true;
}

}  // namespace

bool decode_png_fast(std::span<const std::uint8_t> bytes, RgbaBitmap& target) {
    try {
        return decode(bytes, target);
    } catch (const std::bad_alloc&) {
        return false;  // libpng then tries within its own memory limit
    }
}

}  // namespace compositor::codecs
