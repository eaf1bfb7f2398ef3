#include "compositor/codecs/png_row_filters.hpp"

#include <array>
#include <cstring>

namespace compositor::codecs {
namespace {

enum : std::uint8_t { filter_none, filter_sub, filter_up, filter_average, filter_paeth };

// The predictor of whichever neighbour lies nearest to p = left + above -
// upper left, ties going to left, then above. Comparing the smaller and the
// larger of left and above with 3 * upper left - left - above makes the same
// choice for every one of the 2^24 inputs (the tests try them all) in fewer
// dependent steps, all conditional moves: the inputs are noise to a branch
// predictor, and this loop is most of the time spent after inflating.
inline std::uint8_t paeth(int left, int above, int upper_left) {
    const int threshold = upper_left * 3 - (left + above);
    const int low = left < above ? left : above;
    const int high = left < above ? above : left;
    const int unless_low = high <= threshold ? low : upper_left;
    return static_cast<std::uint8_t>(threshold <= low ? high : unless_low);
}

// One instance for each pixel size. The left and upper-left neighbours of
// each channel stay in registers (zero before the first pixel, as the format
// has it), so no step waits on a byte stored a moment before, and the
// channels of a pixel run as independent chains.
template <std::size_t bpp>
void unfilter(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above,
              std::size_t length) {
    std::array<std::uint8_t, bpp> left{};
    std::array<std::uint8_t, bpp> upper_left{};
    switch (filter) {
        case filter_sub:
            for (std::size_t i = 0; i < length; i += bpp) {
                for (std::size_t k = 0; k < bpp; ++k)
                    left[k] = out[i + k] = static_cast<std::uint8_t>(in[i + k] + left[k]);
            }
            return;
        case filter_up:
            for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
            return;
        case filter_average:
            for (std::size_t i = 0; i < length; i += bpp) {
                for (std::size_t k = 0; k < bpp; ++k) {
                    left[k] = out[i + k] = static_cast<std::uint8_t>(in[i + k] + ((left[k] + above[i + k]) >> 1));
                }
            }
            return;
        case filter_paeth:
            for (std::size_t i = 0; i < length; i += bpp) {
                for (std::size_t k = 0; k < bpp; ++k) {
                    const std::uint8_t up = above[i + k];
                    left[k] = out[i + k] = static_cast<std::uint8_t>(in[i + k] + paeth(left[k], up, upper_left[k]));
                    upper_left[k] = up;
                }
            }
            return;
        default:
            return;
    }
}

}  // namespace

bool unfilter_png_row(std::uint8_t filter, std::span<const std::uint8_t> filtered, std::span<std::uint8_t> out,
                      std::span<const std::uint8_t> previous, std::size_t pixel_bytes) {
    if (filter > filter_paeth) return false;
    if (filter == filter_none) {
        if (out.data() != filtered.data()) std::memcpy(out.data(), filtered.data(), filtered.size());
        return true;
    }
    const std::uint8_t* in = filtered.data();
    switch (pixel_bytes) {
        case 1:
            unfilter<1>(filter, in, out.data(), previous.data(), filtered.size());
            break;
        case 2:
            unfilter<2>(filter, in, out.data(), previous.data(), filtered.size());
            break;
        case 3:
            unfilter<3>(filter, in, out.data(), previous.data(), filtered.size());
            break;
        default:
            unfilter<4>(filter, in, out.data(), previous.data(), filtered.size());
            break;
    }
    return true;
}

}  // namespace compositor::codecs
