/*
 * Connects libpng to in-memory data: libpng is given the session as both its error pointer and its
 * I/O pointer, so each callback finds the input span, read offset, output vector and message
 * buffer there. Reads copy slices of `input` forward from `offset`, writes append to `output`, and
 * any failure, whether libpng's own or one raised here through `png_error`, stores its text and
 * long-jumps back to the caller's setjmp. `open_reader` or `open_writer` must run before libpng is
 * used, and the destructor frees whichever struct was created.
 */
#include "compositor/codecs/png_session.hpp"

#include <cstring>
#include <new>

namespace compositor::codecs {
namespace {

PngSession& session_of(png_structp png) { return *static_cast<PngSession*>(png_get_error_ptr(png)); }

// The text is cut at capacity - 1 bytes; the last byte of the zero-filled buffer is never written,
// so the message always ends in a terminator.
[[noreturn]] void on_error(png_structp png, png_const_charp text) {
    PngSession& session = session_of(png);
    std::strncpy(session.message, text, PngSession::message_capacity - 1);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_read(png_structp png, png_bytep out, std::size_t length) {
    PngSession& session = session_of(png);
    // `offset` only grows by lengths that passed this check, so the subtraction cannot wrap;
    // `png_error` does not return here.
    if (length > session.input.size() - session.offset) png_error(png, "PNG data ends early");
    std::memcpy(out, session.input.data() + session.offset, length);
    session.offset += length;
}

void on_write(png_structp png, png_bytep data, std::size_t length) {
    PngSession& session = session_of(png);
    try {
        session.output.insert(session.output.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "Out of memory");
    }
}

void on_flush(png_structp) {}

void copy_message(PngSession& session, const char* text) {
    std::strncpy(session.message, text, PngSession::message_capacity - 1);
}

}  // namespace

PngSession::~PngSession() {
    // Null when neither open call ran or creation failed at its first step.
    if (png == nullptr) return;
    if (writing) {
        png_destroy_write_struct(&png, &info);
    } else {
        png_destroy_read_struct(&png, &info, nullptr);
    }
}

bool PngSession::open_reader(std::span<const std::uint8_t> bytes) {
    // Set before creation so the read callback sees the data from its first call.
    input = bytes;
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, on_error, on_warning);
    if (png != nullptr) info = png_create_info_struct(png);
    // When only the info struct fails, `png` stays set and the destructor frees it.
    if (png == nullptr || info == nullptr) {
        copy_message(*this, "Cannot create the PNG decoder");
        return false;
    }
    png_set_read_fn(png, this, on_read);
    return true;
}

bool PngSession::open_writer() {
    writing = true;
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, on_error, on_warning);
    if (png != nullptr) info = png_create_info_struct(png);
    if (png == nullptr || info == nullptr) {
        copy_message(*this, "Cannot create the PNG encoder");
        return false;
    }
    png_set_write_fn(png, this, on_write, on_flush);
    return true;
}

}  // namespace compositor::codecs
