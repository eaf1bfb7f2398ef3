#include "compositor/codecs/png_codec.hpp"

#include <algorithm>
#include <csetjmp>
#include <cstddef>

#include "compositor/codecs/png_fast_decoder.hpp"
#include "compositor/codecs/png_session.hpp"
#include "compositor/decode_image.hpp"

namespace compositor::codecs {
namespace {

// The largest chunk the reader still handles is a full PLTE (768 bytes); the
// image data streams through in pieces whatever its length.
constexpr png_alloc_size_t max_kept_chunk_bytes = 4'096;

// Set before png_read_info. Every chunk but those the pixels need (IHDR, PLTE,
// tRNS, IDAT, IEND) is skipped through libpng's small fixed buffer: handled, a
// text, profile or suggested-palette chunk is first allocated whole at its
// declared length, so a few dozen bytes claiming 2 GB took 2 GB before the
// data ran out. Gamma and colour profiles do not change the pixels we ask for
// (no colour correction is requested). The chunk memory limit bounds whatever
// libpng may still allocate for a chunk.
void bound_reader_memory(png_structp png) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, max_kept_chunk_bytes);
}

// Guarded by setjmp: trivially destructible locals only.
bool read_header(PngSession& session) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    // Let any size through the header so the caller's own limits name the problem.
    png_set_user_limits(session.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    bound_reader_memory(session.png);
    png_read_info(session.png, session.info);
    return true;
}

void request_rgba8(png_structp png, png_infop info) {
    const int color_type = png_get_color_type(png, info);
    const int bit_depth = png_get_bit_depth(png, info);
    const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (has_trns) png_set_tRNS_to_alpha(png);
    if (bit_depth == 16) png_set_scale_16(png);
    if ((color_type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((color_type & PNG_COLOR_MASK_ALPHA) == 0 && !has_trns) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
}

// Guarded by setjmp: trivially destructible locals only.
bool png_codec_read_pixels(PngSession& session, RgbaBitmap& target) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_user_limits(session.png, max_image_side, max_image_side);
    bound_reader_memory(session.png);
    png_read_info(session.png, session.info);
    if (png_get_image_width(session.png, session.info) != target.width ||
        png_get_image_height(session.png, session.info) != target.height) {
        png_error(session.png, "PNG size changed between reads");
    }
    request_rgba8(session.png, session.info);
    const int passes = png_set_interlace_handling(session.png);
    png_read_update_info(session.png, session.info);
    if (png_get_rowbytes(session.png, session.info) != std::size_t{target.width} * 4) {
        png_error(session.png, "Unexpected PNG row layout");
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t y = 0; y < target.height; ++y) {
            png_read_row(session.png, target.row(y).data(), nullptr);
        }
    }
    return true;
}

}  // namespace

base::Result<ImageSize> read_png_size(std::span<const std::uint8_t> bytes) {
    PngSession session;
    if (!session.open_reader(bytes) || !read_header(session)) return base::fail(session.message);
    return ImageSize{png_get_image_width(session.png, session.info), png_get_image_height(session.png, session.info)};
}

base::Result<void> decode_png(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                              const RowsDecoded& rows_decoded) {
    std::uint32_t told = 0;
    const auto tell = [&](std::uint32_t rows) {
        told = rows;
        if (rows_decoded) rows_decoded(rows);
    };
    if (decode_png_fast(bytes, target, tell)) return {};
    if (told == 0) {
        if (auto decoded = decode_png_with_libpng(bytes, target); !decoded) return decoded;
    } else {
        // Rows already told may be read meanwhile: libpng decodes into a bitmap
        // of its own, and only the rest is copied. It gives the told rows the
        // same pixels, or fails the whole file.
        RgbaBitmap rest = RgbaBitmap::zeroed(target.width, target.height);
        if (auto decoded = decode_png_with_libpng(bytes, rest); !decoded) return decoded;
        const std::size_t first = target.byte_index(0, told);
        std::copy(rest.pixels.begin() + static_cast<std::ptrdiff_t>(first), rest.pixels.end(),
                  target.pixels.begin() + static_cast<std::ptrdiff_t>(first));
    }
    if (rows_decoded) rows_decoded(target.height);
    return {};
}

base::Result<void> decode_png_with_libpng(std::span<const std::uint8_t> bytes, RgbaBitmap& target) {
    PngSession session;
    if (!session.open_reader(bytes) || !png_codec_read_pixels(session, target)) return base::fail(session.message);
    return {};
}

}  // namespace compositor::codecs
