#pragma once

// libpng's own encoder with its defaults, writing one zlib stream on one
// thread: the reference our PNG encoder is measured against.

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "compositor/codecs/png_session.hpp"
#include "compositor/rgba_bitmap.hpp"

namespace libpng_reference {

namespace detail {

// Guarded by setjmp: trivially destructible locals only.
inline bool write(compositor::codecs::PngSession& session, const compositor::RgbaBitmap& bitmap) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_IHDR(session.png, session.info, bitmap.width, bitmap.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(session.png, session.info);
    for (std::uint32_t y = 0; y < bitmap.height; ++y) png_write_row(session.png, bitmap.row(y).data());
    png_write_end(session.png, nullptr);
    return true;
}

}  // namespace detail

// Empty when libpng fails.
inline std::vector<std::uint8_t> encode(const compositor::RgbaBitmap& bitmap) {
    compositor::codecs::PngSession session;
    if (!session.open_writer() || !detail::write(session, bitmap)) return {};
    return std::move(session.output);
}

}  // namespace libpng_reference
