/*
 * Compares a captured window with a stored PNG reference, or saves the capture as the new
 * reference when the environment asks for it. compare_with_reference reads the reference and
 * checks that both images have the same size. It then counts differing pixels through
 * difference_image, which also builds a marked copy. Each failure writes the capture, plus the
 * marked copy when pixels differ, into the failures folder and returns a message naming those
 * files. An empty string means a pass, and write_png follows the same rule so its error text can
 * be appended to those messages.
 */
#include "platform/reference_screens.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "compositor/decode_image.hpp"
#include "compositor/encode_image.hpp"
#include "platform/test_paths.hpp"

namespace test_support {

namespace {

namespace fs = std::filesystem;

// How far two screens may differ and still count as the same picture. Here
// the captures repeat bit for bit; the slack is for another processor or
// driver build rounding blends, blurs and anti-aliased edges differently.
// A pixel differs when one of its channels differs by more than this:
constexpr int channel_tolerance = 8;
// and at most this share of all pixels may differ: under 30 pixels of a
// 1280 x 760 window, while the shortest label ("Off") has about 60.
constexpr double differing_share = 0.00003;

// Only the exact value "1" counts; unset, empty, "0" or "true" all lead to a comparison against
// the stored references.
bool updating_references() {
    const char* value = std::getenv("INKVALE_UPDATE_SCREENS");
    return value != nullptr && std::string_view(value) == "1";
}

std::string write_png(const fs::path& path, const compositor::RgbaBitmap& bitmap) {
    const auto bytes = compositor::encode_png(bitmap);
    // An encoding failure is reported before any folder or file is touched.
    if (!bytes) return "cannot encode " + path.string() + ": " + bytes.error().message();
    std::error_code ignored;
    // A failure here is left for the stream check below: the file then fails to open and the
    // message names the path.
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    file.close();
    // After close, the stream state reflects a failed open, write or flush, so this one check
    // covers all three.
    if (!file) return "cannot write " + path.string();
    return {};
}

base::Result<compositor::RgbaBitmap> read_png(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A missing reference lands here, and its message is quoted in the "no reference image" text.
    if (!file) return base::fail("cannot read " + path.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return compositor::decode_image(bytes);
}

// The capture dimmed to grey, with the differing pixels in red.
compositor::RgbaBitmap difference_image(const compositor::RgbaBitmap& capture, const compositor::RgbaBitmap& reference,
                                        std::size_t& differing) {
    compositor::RgbaBitmap marked = capture;
    differing = 0;
    for (std::uint32_t y = 0; y < capture.height; ++y) {
        for (std::uint32_t x = 0; x < capture.width; ++x) {
            const auto a = capture.pixel(x, y);
            const auto b = reference.pixel(x, y);
            bool differs = false;
            // All four channels, alpha included, are compared. The caller has already checked that
            // both images share dimensions, so reading the reference stays in range.
            for (int c = 0; c < 4; ++c) differs = differs || std::abs(int{a[c]} - int{b[c]}) > channel_tolerance;
            const auto out = marked.pixel(x, y);
            if (differs) {
                ++differing;
                out[0] = 255, out[1] = 0, out[2] = 64;
            } else {
                // The sum over 9 is a third of the mean, so white becomes 85 and the red marks
                // stand out against a dark picture.
                const auto grey = static_cast<std::uint8_t>((int{a[0]} + int{a[1]} + int{a[2]}) / 9);
                out[0] = out[1] = out[2] = grey;
            }
            out[3] = 255;
        }
    }
    return marked;
}

}  // namespace

std::string compare_with_reference(const compositor::RgbaBitmap& capture, const std::string& name) {
    const fs::path reference_path = fs::path(reference_screens_folder) / (name + ".png");
    // In update mode every capture passes unless writing it fails, so no comparison is made.
    if (updating_references()) return write_png(reference_path, capture);

    const fs::path failures = screen_failures_folder;
    const fs::path actual_path = failures / (name + ".actual.png");
    const auto reference = read_png(reference_path);
    if (!reference) {
        const std::string written = write_png(actual_path, capture);
        // written is empty when the capture was saved; otherwise the write error is appended to
        // this message.
        return fmt::format("no reference image {} ({}); the capture is {}{}", reference_path.string(),
                           reference.error().message(), actual_path.string(), written);
    }
    if (reference->width != capture.width || reference->height != capture.height) {
        const std::string written = write_png(actual_path, capture);
        return fmt::format("the capture is {} x {}, the reference {} x {}; the capture is {}{}", capture.width,
                           capture.height, reference->width, reference->height, actual_path.string(), written);
    }
    std::size_t differing = 0;
    const compositor::RgbaBitmap marked = difference_image(capture, *reference, differing);
    const std::size_t pixels = std::size_t{capture.width} * capture.height;
    // A 1280 x 760 window has 972800 pixels, so the limit is about 29.2: 29 differing pixels pass
    // and 30 fail.
    if (static_cast<double>(differing) <= differing_share * static_cast<double>(pixels)) return {};

    const fs::path diff_path = failures / (name + ".diff.png");
    const std::string written = write_png(actual_path, capture) + write_png(diff_path, marked);
    return fmt::format("{} of {} pixels differ from {} by more than {} in a channel; the capture is {}, the "
                       "differing pixels are red in {}{}",
                       differing, pixels, reference_path.string(), channel_tolerance, actual_path.string(),
                       diff_path.string(), written);
}

}  // namespace test_support
