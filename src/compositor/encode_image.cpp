/*
 * Encodes bitmaps for export. PNG is built by hand: filtered_rows describes each row as a
 * fixed-length record, deflate_in_pieces compresses the records into one stream of pieces, and
 * encode_png wraps each piece in IDAT chunks between IHDR and IEND. JPEG goes through libjpeg
 * writing to memory. JpegWriteSession owns the compressor and its output buffer, so they are
 * released however write_jpeg ends.
 */
#include "compositor/encode_image.hpp"

#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <new>
#include <span>

#include "compositor/codecs/jpeg_session.hpp"
#include "compositor/codecs/parallel_deflate.hpp"
#include "compositor/codecs/png_adaptive_filter.hpp"

namespace compositor {
namespace {

constexpr const char* png_failure = "Cannot encode PNG image";

constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t rgba_bytes = 4;
constexpr std::size_t max_png_chunk = 0x7fffffff;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Big-endian, as PNG requires for lengths, sizes and CRCs: 13 is written as 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    // The callers here keep data within max_png_chunk, so the length fits the 31 bits PNG allows.
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC starts from zlib's initial value and covers only the type and data, from `start`,
    // not the length.
    put_u32(out, static_cast<std::uint32_t>(crc32_z(crc32(0, nullptr, 0), out.data() + start, out.size() - start)));
}

// The filtered rows of the image, each led by its filter type byte; the row
// above the first is `zero_row`.
codecs::RecordSource filtered_rows(const RgbaBitmap& bitmap, std::span<const std::uint8_t> zero_row) {
    // Each record is one filter type byte followed by the filtered row bytes (width * 4).
    const std::size_t length = zero_row.size() + 1;
    auto fill = [&bitmap, zero_row, length](std::size_t first, std::size_t count, std::uint8_t* out) {
        for (std::size_t y = first; y < first + count; ++y, out += length) {
            const auto row = static_cast<std::uint32_t>(y);
            // Row 0 is filtered against a row of zeros, the PNG rule for the row above the first.
            const auto above = row == 0 ? zero_row : bitmap.row(row - 1);
            codecs::filter_png_row(bitmap.row(row), above, rgba_bytes, {out, length});
        }
    };
    return {bitmap.height, length, std::move(fill)};
}

// The compressor and the buffer libjpeg grows with malloc; both go with it.
struct JpegWriteSession {
    jpeg_compress_struct info{};
    codecs::JpegErrors errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // created tells the destructor whether jpeg_create_compress ran, so that only a created
    // compressor is destroyed; buffer and size are filled in by libjpeg through jpeg_mem_dest.
    bool created = false;

    JpegWriteSession() = default;
    JpegWriteSession(const JpegWriteSession&) = delete;
    JpegWriteSession& operator=(const JpegWriteSession&) = delete;
    ~JpegWriteSession() {
        if (created) jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

// Guarded by setjmp: trivially destructible locals only.
bool write_jpeg(JpegWriteSession& session, const RgbImage& image, std::uint8_t quality) {
    session.info.err = codecs::install_jpeg_errors(session.errors);
    // A libjpeg error longjmps back here with a nonzero value and skips the remaining calls. So
    // locals must need no destructor, and everything that has to be freed lives in the session.
    if (setjmp(session.errors.jump)) return false;
    jpeg_create_compress(&session.info);
    session.created = true;
    jpeg_mem_dest(&session.info, &session.buffer, &session.size);
    session.info.image_width = image.width;
    session.info.image_height = image.height;
    session.info.input_components = 3;
    session.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&session.info);
    jpeg_set_quality(&session.info, quality, TRUE);
    jpeg_start_compress(&session.info, TRUE);
    const std::size_t stride = std::size_t{image.width} * 3;
    while (session.info.next_scanline < session.info.image_height) {
        // libjpeg's row type is not const; it only reads the rows.
        JSAMPROW row = const_cast<std::uint8_t*>(image.pixels.data() + session.info.next_scanline * stride);
        jpeg_write_scanlines(&session.info, &row, 1);
    }
    jpeg_finish_compress(&session.info);
    return true;
}

}  // namespace

RgbImage drop_alpha(const RgbaBitmap& bitmap) {
    RgbImage image{bitmap.width, bitmap.height, {}};
    const std::size_t count = std::size_t{bitmap.width} * bitmap.height;
    image.pixels.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        image.pixels[i * 3 + 0] = bitmap.pixels[i * 4 + 0];
        image.pixels[i * 3 + 1] = bitmap.pixels[i * 4 + 1];
        image.pixels[i * 3 + 2] = bitmap.pixels[i * 4 + 2];
    }
    return image;
}

base::Result<std::vector<std::uint8_t>> encode_png(const RgbaBitmap& bitmap, unsigned max_threads) {
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > max_png_side || bitmap.height > max_png_side) {
        return std::unexpected(
            base::Error("PNG images must be between 1 and 2,147,483,647 pixels on each side").context(png_failure));
    }
    try {
        // One RGBA row of zeros; filtered_rows keeps a span of it, so it must outlive the
        // compression in this scope.
        const std::vector<std::uint8_t> zero_row(bitmap.row(0).size());
        auto stream = codecs::deflate_in_pieces(filtered_rows(bitmap, zero_row), max_threads);
        if (!stream) return std::unexpected(std::move(stream.error()).context(png_failure));

        // 8 signature bytes; IHDR is 12 bytes of length, type and CRC plus 13 of data; IEND is 12.
        // Each IDAT adds 12 to its piece.
        std::size_t total = sizeof png_signature + 25 + 12;  // IHDR and IEND
        for (const auto& piece : *stream) total += piece.size() + 12;
        std::vector<std::uint8_t> out;
        out.reserve(total);
        out.assign(std::begin(png_signature), std::end(png_signature));
        std::vector<std::uint8_t> header;
        put_u32(header, bitmap.width);
        put_u32(header, bitmap.height);
        header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a sample, RGBA, deflate, adaptive filters, no interlace
        put_chunk(out, "IHDR", header);
        // An IDAT a piece (cut further only past the chunk length limit), each
        // piece freed once it is copied.
        for (auto& piece : *stream) {
            // Only a piece over 2^31 - 1 bytes is split into several IDATs; the data stays one
            // zlib stream across them.
            for (std::size_t at = 0; at < piece.size(); at += max_png_chunk) {
                put_chunk(out, "IDAT", std::span(piece).subspan(at, std::min(max_png_chunk, piece.size() - at)));
            }
            // Swapping with an empty vector releases the piece's memory now, so the compressed
            // pieces and the output are not both held in full.
            std::vector<std::uint8_t>().swap(piece);
        }
        put_chunk(out, "IEND", {});
        return out;
    } catch (const std::bad_alloc&) {
        return std::unexpected(base::Error("Out of memory").context(png_failure));
    }
}

base::Result<std::vector<std::uint8_t>> encode_jpeg(const RgbImage& image, std::uint8_t quality) {
    if (quality < min_jpeg_quality || quality > max_jpeg_quality) {
        return base::fail("JPEG quality must be between 1 and 100");
    }
    JpegWriteSession session;
    if (!write_jpeg(session, image, quality)) {
        return std::unexpected(base::Error(session.errors.message).context("Cannot encode JPEG image"));
    }
    // Copied into a vector; the malloc'd buffer is freed when the session is destroyed.
    return std::vector<std::uint8_t>(session.buffer, session.buffer + session.size);
}

}  // namespace compositor
