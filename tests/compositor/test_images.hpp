#pragma once

// Encoded test images built byte by byte, independent of the encoders under
// test, so headers can claim any size and chunks can be cut anywhere.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <jpeglib.h>

namespace test_images {

using Bytes = std::vector<std::uint8_t>;

inline void put_u32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
inline void put_u16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

inline void png_chunk(Bytes& out, std::string_view type, const Bytes& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

enum PngColor : std::uint8_t { grey = 0, rgb = 2, palette = 3, grey_alpha = 4, rgba = 6 };

struct PngLayout {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    PngColor color = grey;
    std::uint8_t bit_depth = 8;
    Bytes palette;       // PLTE payload (3 bytes an entry)
    Bytes transparency;  // tRNS payload
    std::uint8_t interlace = 0;  // 1: Adam7, `rows` then holds the passes in order
};

inline Bytes png_signature_and_header(const PngLayout& png_layout) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    put_u32(ihdr, png_layout.width);
    put_u32(ihdr, png_layout.height);
    ihdr.insert(ihdr.end(), {png_layout.bit_depth, png_layout.color, 0, 0, png_layout.interlace});
    png_chunk(out, "IHDR", ihdr);
    if (!png_layout.palette.empty()) png_chunk(out, "PLTE", png_layout.palette);
    if (!png_layout.transparency.empty()) png_chunk(out, "tRNS", png_layout.transparency);
    return out;
}

// A complete PNG; `rows` holds each row's filter byte (0) and samples.
inline Bytes png(const PngLayout& png_layout, const Bytes& rows) {
    Bytes out = png_signature_and_header(png_layout);
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes idat(size);
    compress2(idat.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 6);
    idat.resize(size);
    png_chunk(out, "IDAT", idat);
    png_chunk(out, "IEND", {});
    return out;
}

// An 8-bit grey PNG of one value; the pixel data compresses to almost nothing.
inline Bytes flat_grey_png(std::uint32_t width, std::uint32_t height, std::uint8_t value = 0) {
    Bytes rows;
    rows.reserve((std::size_t{width} + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), width, value);
    }
    return png({width, height, grey, 8, {}, {}, 0}, rows);
}

// A PNG whose header claims any size, with an empty IDAT: enough to read the
// header, never enough to decode.
inline Bytes png_header_only(std::uint32_t width, std::uint32_t height) {
    Bytes out = png_signature_and_header({width, height, grey, 8, {}, {}, 0});
    png_chunk(out, "IDAT", {});
    png_chunk(out, "IEND", {});
    return out;
}

// A PNG header followed by a chunk whose length field claims `declared` bytes
// while only `present` follow (and no CRC): a file of a few dozen bytes that
// asks a careless reader for up to 2 GB.
inline Bytes png_claiming_chunk(std::uint32_t width, std::uint32_t height, std::string_view type,
                                std::uint32_t declared, std::size_t present = 8) {
    Bytes out = png_signature_and_header({width, height, grey, 8, {}, {}, 0});
    put_u32(out, declared);
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), present, 'x');
    return out;
}

// SOI, a baseline frame header and a scan header: a JPEG header of any size.
inline Bytes jpeg_header_only(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0xff, 0xd8, 0xff, 0xc0};
    put_u16(out, 11);
    out.push_back(8);
    put_u16(out, height);
    put_u16(out, width);
    out.insert(out.end(), {1, 1, 0x11, 0});
    out.insert(out.end(), {0xff, 0xda});
    put_u16(out, 8);
    out.insert(out.end(), {1, 1, 0x00, 0, 63, 0});
    return out;
}

// A JPEG of greyscale (1 component) or CMYK (4) samples through libjpeg
// itself (valid input: its default error handling never triggers). CMYK is
// written the Adobe way, with an Adobe marker.
inline Bytes jpeg(std::uint32_t width, std::uint32_t height, const Bytes& samples, J_COLOR_SPACE space, int quality) {
    const int components = space == JCS_CMYK ? 4 : 1;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height) {
        JSAMPROW row = const_cast<std::uint8_t*>(samples.data() + std::size_t{info.next_scanline} * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

}  // namespace test_images
