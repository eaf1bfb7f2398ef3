#include "compositor/codecs/png_row_filters.hpp"

#include <array>
#include <cstdlib>

namespace compositor::codecs {
namespace {

enum : std::uint8_t { filter_none, filter_sub, filter_up, filter_average, filter_paeth };

// The predictor of whichever neighbour lies nearest to left + above - upper left;
// ties go to left, then above. Written without branches so it compiles to
// conditional moves: the inputs are noise as far as a branch predictor is concerned.
inline std::uint8_t paeth(int left, int above, int upper_left) {
    const int to_left = std::abs(above - upper_left);
    const int to_above = std::abs(left - upper_left);
    const int to_upper_left = std::abs(left + above - 2 * upper_left);
    const int nearer = to_above <= to_upper_left ? above : upper_left;
    return static_cast<std::uint8_t>(to_left <= to_above && to_left <= to_upper_left ? left : nearer);
}

// One instance for each pixel size. The left and upper-left neighbours of
// each channel stay in registers (zero before the first pixel, as the format
// has it), so no step waits on a byte stored a moment before, and the
// channels of a pixel run as independent chains.
template <std::size_t bpp>
void unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length) {
    std::array<std::uint8_t, bpp> left{};
    std::array<std::uint8_t, bpp> upper_left{};
    switch (filter) {
        case filter_sub:
            for (std::size_t i = 0; i < length; i += bpp) {
                for (std::size_t k = 0; k < bpp; ++k) left[k] = row[i + k] = static_cast<std::uint8_t>(row[i + k] + left[k]);
            }
            return;
        case filter_up:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
            return;
        case filter_average:
            for (std::size_t i = 0; i < length; i += bpp) {
                for (std::size_t k = 0; k < bpp; ++k) {
                    left[k] = row[i + k] = static_cast<std::uint8_t>(row[i + k] + ((left[k] + above[i + k]) >> 1));
                }
            }
            return;
        case filter_paeth:
            for (std::size_t i = 0; i < length; i += bpp) {
                for (std::size_t k = 0; k < bpp; ++k) {
                    const std::uint8_t up = above[i + k];
                    left[k] = row[i + k] = static_cast<std::uint8_t>(row[i + k] + paeth(left[k], up, upper_left[k]));
                    upper_left[k] = up;
                }
            }
            return;
        default: return;
    }
}

}  // namespace

bool unfilter_png_row(std::uint8_t filter, std::span<std::uint8_t> row, std::span<const std::uint8_t> previous,
                      std::size_t pixel_bytes) {
    if (filter > filter_paeth) return false;
    if (filter == filter_none) return true;
    switch (pixel_bytes) {
        case 1: unfilter<1>(filter, row.data(), previous.data(), row.size()); break;
        case 2: unfilter<2>(filter, row.data(), previous.data(), row.size()); break;
        case 3: unfilter<3>(filter, row.data(), previous.data(), row.size()); break;
        default: unfilter<4>(filter, row.data(), previous.data(), row.size()); break;
    }
    return true;
}

}  // namespace compositor::codecs
