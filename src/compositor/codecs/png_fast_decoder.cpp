#include "compositor/codecs/png_fast_decoder.hpp"

#include <isa-l/igzip_lib.h>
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

// Only input that libpng would read the same way is decoded here; at the
// first thing out of the ordinary the file goes to libpng instead, so no
// message of ours stands in for libpng's. One difference is left, on broken
// streams only: a stream that zlib refuses and ISA-L reads to its end (such as
// one using the distance codes the format reserves) decodes here to some
// pixels where libpng fails. Working memory is one batch of raw rows and the
// inflater's state, whatever the image's size.
namespace compositor::codecs {
namespace {

constexpr std::array<std::uint8_t, 8> png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t max_chunk_length = 0x7fff'ffff;  // 2^31 - 1, as the format allows
constexpr std::size_t chunk_overhead = 12;               // length, type, CRC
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
        Chunk chunk{std::string_view(reinterpret_cast<const char*>(type), 4),
                    {type + 4, length},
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
        case grey:
            channels = 1;
            break;
        case rgb:
            channels = 3;
            break;
        case palette:
            channels = 1;
            break;
        case grey_alpha:
            channels = 2;
            break;
        case rgba:
            channels = 4;
            break;
        default:
            return std::nullopt;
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
        default:
            return false;
    }
    colours.has_transparency = true;
    return true;
}

// The zlib stream claims a window size; zlib (under libpng) honours it, while
// ISA-L always allows 32 KiB. They agree only when the claimed window is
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

// Raw rows inflated together: enough to keep the inflater in its fast loop,
// few enough to stay in the processor's cache until they are unfiltered.
constexpr std::size_t batch_bytes = 256 * 1024;

// The zlib stream spread over consecutive IDAT chunks, inflated a batch at a
// time. ISA-L checks the zlib header and the Adler-32 at the end itself.
class Inflater {
public:
    Inflater(const Chunk& first, const ChunkReader& after_first)
        : state_(std::make_unique<inflate_state>()), rest_(after_first) {
        isal_inflate_init(state_.get());
        state_->crc_flag = ISAL_ZLIB;
        feed(first.data);
    }

    // Fills `out` whole; false on damage or when the stream ends first.
    bool fill(std::span<std::uint8_t> out) {
        state_->next_out = out.data();
        state_->avail_out = static_cast<std::uint32_t>(out.size());
        while (state_->avail_out > 0) {
            if (!step()) return false;
            if (state_->block_state == ISAL_BLOCK_FINISH) return state_->avail_out == 0;
        }
        return true;
    }

    // After the last row: the stream ends here, checksum and all, and no
    // image data follows it.
    bool finish() {
        std::uint8_t spare = 0;
        while (state_->block_state != ISAL_BLOCK_FINISH) {
            state_->next_out = &spare;
            state_->avail_out = 1;
            if (!step() || state_->avail_out == 0) return false;
        }
        return state_->avail_in == 0 && !feed_next();
    }

private:
    void feed(std::span<const std::uint8_t> data) {
        state_->next_in = const_cast<std::uint8_t*>(data.data());  // read only
        state_->avail_in = static_cast<std::uint32_t>(data.size());
    }

    // One call of the inflater, given the next chunk's data when it has read
    // all it had; false on damage (a wrong checksum included, even in a call
    // that also wrote the last bytes), or when it can go no further (the bits
    // it still holds may finish the stream even after the last chunk is read).
    bool step() {
        if (state_->avail_in == 0) feed_next();
        const std::uint32_t in = state_->avail_in;
        const std::uint32_t out = state_->avail_out;
        const auto block = state_->block_state;
        if (isal_inflate(state_.get()) != ISAL_DECOMP_OK) return false;
        return state_->avail_in != in || state_->avail_out != out || state_->block_state != block;
    }

    // The next non-empty IDAT's data; false at the end of the image data.
    bool feed_next() {
        for (auto chunk = rest_.next(); chunk && chunk->type == "IDAT"; chunk = rest_.next()) {
            if (chunk->data.empty()) continue;
            feed(chunk->data);
            return true;
        }
        rest_ = ChunkReader{};
        return false;
    }

    std::unique_ptr<inflate_state> state_;
    ChunkReader rest_;
};

// One unfiltered row of grey, grey and alpha, RGB or palette samples to RGBA.
void expand_row(const Header& header, const Colours& colours, const std::uint8_t* in, std::uint8_t* out) {
    const std::uint32_t width = header.width;
    switch (header.color) {
        case rgba:
            return;  // unfiltered straight into the bitmap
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

bool decode(std::span<const std::uint8_t> bytes, RgbaBitmap& target, const RowsDecoded& rows_decoded) {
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
    for (ChunkReader scan = after_first; chunk && chunk->type == "IDAT"; chunk = scan.next()) {
        if (!chunk->crc_ok || chunk->data.size() > idat_bound(raw_size, row_bytes + 1)) return false;
        stream_size += chunk->data.size();
    }
    // Deflate puts at most 1,032 bytes of output in a byte of input: a stream
    // too short to fill the image is left to libpng, which fails it row by
    // row.
    constexpr std::size_t max_inflate_ratio = 1'032;
    if (stream_size * max_inflate_ratio < raw_size) return false;
    if (!window_agrees(first.data, raw_size)) return false;

    // Each row: its filter type byte, then the samples, unfiltered against the
    // row above (zeros above the first). RGBA rows are unfiltered straight
    // into the bitmap, the others in place and then expanded; the last row of
    // a batch is kept as the row above the next batch's first.
    const std::size_t raw_row = row_bytes + 1;
    const std::size_t batch_rows = std::max<std::size_t>(1, batch_bytes / raw_row);
    std::vector<std::uint8_t> batch(std::min(batch_rows, std::size_t{header->height}) * raw_row);
    std::vector<std::uint8_t> kept(row_bytes, 0);
    const std::uint8_t* above = kept.data();
    Inflater inflater(first, after_first);
    for (std::uint32_t y = 0; y < header->height;) {
        const auto rows = static_cast<std::uint32_t>(std::min<std::size_t>(batch_rows, header->height - y));
        if (!inflater.fill({batch.data(), rows * raw_row})) return false;
        for (std::uint32_t end = y + rows; y < end; ++y) {
            std::uint8_t* line = batch.data() + (y + rows - end) * raw_row;
            const std::span<std::uint8_t> samples(line + 1, row_bytes);
            const std::span<std::uint8_t> out = header->color == rgba ? target.row(y) : samples;
            if (!unfilter_png_row(line[0], samples, out, {above, row_bytes}, header->channels)) return false;
            if (header->color != rgba) expand_row(*header, colours, out.data(), target.row(y).data());
            above = out.data();
        }
        if (header->color != rgba) {
            std::copy_n(above, row_bytes, kept.data());
            above = kept.data();
        }
        if (y == header->height && !inflater.finish()) return false;
        if (rows_decoded) rows_decoded(y);
    }
    return true;
}

}  // namespace

bool decode_png_fast(std::span<const std::uint8_t> bytes, RgbaBitmap& target, const RowsDecoded& rows_decoded) {
    try {
        return decode(bytes, target, rows_decoded);
    } catch (const std::bad_alloc&) {
        return false;  // libpng then tries within its own memory limit
    }
}

}  // namespace compositor::codecs
