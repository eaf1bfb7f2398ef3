#include "compositor/codecs/jpeg_session.hpp"

#include <csetjmp>
#include <cstring>

#include <jerror.h>

namespace compositor::codecs {
namespace {

JpegErrors& errors_of(j_common_ptr info) { return *reinterpret_cast<JpegErrors*>(info->err); }

[[noreturn]] void on_error(j_common_ptr info) {
    JpegErrors& errors = errors_of(info);
    (*info->err->format_message)(info, errors.message);
    std::longjmp(errors.jump, 1);
}

// Warnings are silent, except a stream that ends before the image does:
// that image is incomplete and is refused rather than shown half grey.
void on_message(j_common_ptr info, int level) {
    if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) on_error(info);
}

void on_output(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* install_jpeg_errors(JpegErrors& errors) {
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->error_exit = on_error;
    manager->emit_message = on_message;
    manager->output_message = on_output;
    return manager;
}

void fail_jpeg(JpegErrors& errors, const char* message) {
    std::strncpy(errors.message, message, JMSG_LENGTH_MAX - 1);
    std::longjmp(errors.jump, 1);
}

JpegReadSession::~JpegReadSession() {
    if (created) jpeg_destroy_decompress(&info);
}

}  // namespace compositor::codecs
