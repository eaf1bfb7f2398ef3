#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace compositor::codecs {

// Reverses a PNG row filter. `filtered` holds the samples as stored (the
// filter type byte already taken off), `out` receives them unfiltered and may
// be `filtered` itself; `previous` is the unfiltered row above (all zero for
// the first row). All three have the same length; `pixel_bytes` is 1 to 4.
// False for a filter type other than 0 to 4.
[[nodiscard]] bool unfilter_png_row(std::uint8_t filter, std::span<const std::uint8_t> filtered,
                                    std::span<std::uint8_t> out, std::span<const std::uint8_t> previous,
                                    std::size_t pixel_bytes);

}  // namespace compositor::codecs
