#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace compositor::codecs {

// libpng reports failures through a callback that must not return. Ours
// records the text here and jumps back to the setjmp of the guarded function,
// which therefore holds only trivially destructible locals (longjmp skips
// destructors). Everything owned lives in this object, outside that frame.
struct PngSession {
    static constexpr std::size_t message_capacity = 256;

    png_structp png = nullptr;
    png_infop info = nullptr;
    bool writing = false;
    std::span<const std::uint8_t> input;  // reading
    std::size_t offset = 0;
    std::vector<std::uint8_t> output;  // writing
    char message[message_capacity] = {};

    PngSession() = default;
    PngSession(const PngSession&) = delete;
    PngSession& operator=(const PngSession&) = delete;
    ~PngSession();

    // Creates the reader over `bytes`; false with `message` set when libpng cannot.
    bool open_reader(std::span<const std::uint8_t> bytes);
    bool open_writer();
};

}  // namespace compositor::codecs
