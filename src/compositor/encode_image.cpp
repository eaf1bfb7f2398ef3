#include "compositor/encode_image.hpp"

#include <csetjmp>
#include <cstdlib>

#include "compositor/codecs/jpeg_session.hpp"
#include "compositor/codecs/png_session.hpp"

namespace compositor {
namespace {

// Guarded by setjmp: trivially destructible locals only.
bool write_png(codecs::PngSession& session, const RgbaBitmap& bitmap) {
    if (setjmp(png_jmpbuf(session.png))) return false;
    png_set_IHDR(session.png, session.info, bitmap.width, bitmap.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(session.png, session.info);
    for (std::uint32_t y = 0; y < bitmap.height; ++y) png_write_row(session.png, bitmap.row(y).data());
    png_write_end(session.png, nullptr);
    return true;
}

// The compressor and the buffer libjpeg grows with malloc; both go with it.
struct JpegWriteSession {
    jpeg_compress_struct info{};
    codecs::JpegErrors errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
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

base::Result<std::vector<std::uint8_t>> encode_png(const RgbaBitmap& bitmap) {
    codecs::PngSession session;
    if (!session.open_writer() || !write_png(session, bitmap)) {
        return std::unexpected(base::Error(session.message).context("Cannot encode PNG image"));
    }
    return std::move(session.output);
}

base::Result<std::vector<std::uint8_t>> encode_jpeg(const RgbImage& image, std::uint8_t quality) {
    if (quality < min_jpeg_quality || quality > max_jpeg_quality) {
        return base::fail("JPEG quality must be between 1 and 100");
    }
    JpegWriteSession session;
    if (!write_jpeg(session, image, quality)) {
        return std::unexpected(base::Error(session.errors.message).context("Cannot encode JPEG image"));
    }
    return std::vector<std::uint8_t>(session.buffer, session.buffer + session.size);
}

}  // namespace compositor
