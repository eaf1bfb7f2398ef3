// The common tail of the build-time picture generators: the command line and
// writing a square RGBA picture as PNG.

#pragma once

#include <png.h>

#include <cstdio>
#include <vector>

// The output path of `program OUTPUT.png`, or null after printing the usage.
inline const char* png_output_argument(int argc, char** argv, const char* program) {
    if (argc == 2) return argv[1];
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", program);
    return nullptr;
}

// Writes size x size straight RGBA pixels; the exit status of the generator.
inline int write_square_png(const char* path, int size, const std::vector<unsigned char>& rgba, const char* program) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: %s\n", program, image.message);
        return 1;
    }
    return 0;
}
