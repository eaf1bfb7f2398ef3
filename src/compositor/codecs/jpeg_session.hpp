#pragma once

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <span>

namespace compositor::codecs {

// libjpeg's default error handler calls exit(). Ours records the text and
// jumps back to the setjmp of the guarded function, which therefore holds
// only trivially destructible locals (longjmp skips destructors).
struct JpegErrors {
    jpeg_error_mgr manager{};  // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// A decompressor over one byte range, destroyed with the session.
struct JpegReadSession {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    bool created = false;

    JpegReadSession() = default;
    JpegReadSession(const JpegReadSession&) = delete;
    JpegReadSession& operator=(const JpegReadSession&) = delete;
    ~JpegReadSession();
};

// Installs the error manager on `info` (compress or decompress) and returns it.
jpeg_error_mgr* install_jpeg_errors(JpegErrors& errors);

// Sets the message and jumps back to the guarded function.
[[noreturn]] void fail_jpeg(JpegErrors& errors, const char* message);

}  // namespace compositor::codecs
