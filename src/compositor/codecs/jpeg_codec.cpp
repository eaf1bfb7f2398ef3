#include "compositor/codecs/jpeg_codec.hpp"

#include <csetjmp>

#include "compositor/codecs/jpeg_session.hpp"
#include "compositor/decode_image.hpp"

namespace compositor::codecs {
namespace {

// Progressive files may repeat scans without bound; each one costs a pass
// over the whole coefficient buffer, so a small file could take minutes.
constexpr int max_jpeg_scans = 500;

void on_progress(j_common_ptr common) {
    if (!common->is_decompressor) return;
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > max_jpeg_scans) {
        fail_jpeg(*reinterpret_cast<JpegErrors*>(common->err), "JPEG has too many progressive scans");
    }
}

// Guarded by setjmp: trivially destructible locals only.
bool open(JpegReadSession& session, std::span<const std::uint8_t> bytes) {
    session.info.err = install_jpeg_errors(session.errors);
    if (setjmp(session.errors.jump)) return false;
    jpeg_create_decompress(&session.info);
    session.created = true;
    session.progress.progress_monitor = on_progress;
    session.info.progress = &session.progress;
    session.info.mem->max_memory_to_use = static_cast<long>(max_decoder_memory);
    jpeg_mem_src(&session.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&session.info, TRUE);
    return true;
}

std::uint8_t mul255(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// libjpeg cannot turn CMYK into RGB itself. Adobe writes CMYK inverted
// (0 = full ink), which most CMYK JPEGs are.
void cmyk_to_rgba(RgbaBitmap& target, bool inverted) {
    for (std::size_t i = 0; i < target.pixels.size(); i += 4) {
        std::uint8_t* p = target.pixels.data() + i;
        const unsigned k = inverted ? p[3] : 255u - p[3];
        for (int c = 0; c < 3; ++c) p[c] = mul255(inverted ? p[c] : 255u - p[c], k);
        p[3] = 255;
    }
}

// Scanlines read between two reports of decoded rows.
constexpr JDIMENSION rows_between_reports = 32;

// Guarded by setjmp: trivially destructible locals only (the callback is the caller's).
bool read_pixels(JpegReadSession& session, RgbaBitmap& target, const RowsDecoded& rows_decoded) {
    if (setjmp(session.errors.jump)) return false;
    jpeg_decompress_struct& info = session.info;
    if (info.image_width != target.width || info.image_height != target.height) {
        fail_jpeg(session.errors, "JPEG size changed between reads");
    }
    if (info.image_width > max_image_side || info.image_height > max_image_side) {
        fail_jpeg(session.errors, "JPEG exceeds the decoder's size limit");
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != target.width || info.output_height != target.height || info.output_components != 4) {
        fail_jpeg(session.errors, "Unexpected JPEG output layout");
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = target.row(info.output_scanline).data();
        jpeg_read_scanlines(&info, &row, 1);
        if (rows_decoded && !cmyk && info.output_scanline % rows_between_reports == 0) {
            rows_decoded(info.output_scanline);
        }
    }
    if (cmyk) cmyk_to_rgba(target, info.saw_Adobe_marker != 0);
    if (rows_decoded) rows_decoded(target.height);
    return true;
}

}  // namespace

base::Result<ImageSize> read_jpeg_size(std::span<const std::uint8_t> bytes) {
    JpegReadSession session;
    if (!open(session, bytes)) return base::fail(session.errors.message);
    return ImageSize{session.info.image_width, session.info.image_height};
}

base::Result<void> decode_jpeg(std::span<const std::uint8_t> bytes, RgbaBitmap& target,
                               const RowsDecoded& rows_decoded) {
    JpegReadSession session;
    if (!open(session, bytes) || !read_pixels(session, target, rows_decoded)) {
        return base::fail(session.errors.message);
    }
    return {};
}

}  // namespace compositor::codecs
