/*
 * Chooses and applies a PNG row filter. Each filter is a static apply taking a sample and its
 * left, above and above-left neighbours. for_each_filtered walks the row through one filter, and
 * both the cost sum and the writer use it, so the bytes ranked are the bytes written.
 * filter_png_row costs all five filters, picks the cheapest, and writes its type byte followed by
 * the row.
 */
#include "compositor/codecs/png_adaptive_filter.hpp"

#include <cstdlib>

namespace compositor::codecs {
namespace {

// Each filter turns a sample x, given its left neighbour a, the sample above
// b and the one above-left c, into the byte stored.
struct NoFilter {
    static std::uint8_t apply(int x, int, int, int) { return static_cast<std::uint8_t>(x); }
};
struct SubFilter {
    static std::uint8_t apply(int x, int a, int, int) { return static_cast<std::uint8_t>(x - a); }
};
struct UpFilter {
    static std::uint8_t apply(int x, int, int b, int) { return static_cast<std::uint8_t>(x - b); }
};
struct AverageFilter {
    // (a + b) >> 1 floors the average. The cast to uint8_t wraps the difference modulo 256.
    static std::uint8_t apply(int x, int a, int b, int) { return static_cast<std::uint8_t>(x - ((a + b) >> 1)); }
};
struct PaethFilter {
    static std::uint8_t apply(int x, int a, int b, int c) {
        const int pa = std::abs(b - c);
        const int pb = std::abs(a - c);
        const int pc = std::abs(a + b - 2 * c);
        // Paeth predicts from whichever of a, b, c is nearest a + b - c, preferring a, then b, on
        // ties. Example: a 10, b 20, c 15 give pa 5, pb 5, pc 0, so c is chosen.
        const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        return static_cast<std::uint8_t>(x - predicted);
    }
};

// Hands every filtered byte of the row, in order, to `take`; samples left of
// the first pixel count as zero.
template <typename Filter, typename Take>
void for_each_filtered(std::span<const std::uint8_t> row, std::span<const std::uint8_t> previous,
                       std::size_t pixel_bytes, Take&& take) {
    // A row shorter than one pixel has no left neighbours at all. previous must be at least as
    // long as row.
    const std::size_t lead = pixel_bytes < row.size() ? pixel_bytes : row.size();
    for (std::size_t i = 0; i < lead; ++i) take(i, Filter::apply(row[i], 0, previous[i], 0));
    for (std::size_t i = lead; i < row.size(); ++i) {
        // The left neighbour is the same channel of the previous pixel, pixel_bytes back.
        take(i, Filter::apply(row[i], row[i - pixel_bytes], previous[i], previous[i - pixel_bytes]));
    }
}

// The sum libpng ranks filters by: each byte read as a signed value, by magnitude.
template <typename Filter>
std::size_t cost(std::span<const std::uint8_t> row, std::span<const std::uint8_t> previous, std::size_t pixel_bytes) {
    std::size_t sum = 0;
    for_each_filtered<Filter>(row, previous, pixel_bytes,
                              [&sum](std::size_t, std::uint8_t v) { sum += v < 128 ? v : 256u - v; });
    return sum;
}

template <typename Filter>
void write(std::span<const std::uint8_t> row, std::span<const std::uint8_t> previous, std::size_t pixel_bytes,
           std::uint8_t* out) {
    for_each_filtered<Filter>(row, previous, pixel_bytes, [out](std::size_t i, std::uint8_t v) { out[i] = v; });
}

}  // namespace

void filter_png_row(std::span<const std::uint8_t> row, std::span<const std::uint8_t> previous, std::size_t pixel_bytes,
                    std::span<std::uint8_t> out) {
    const std::size_t costs[] = {
        cost<NoFilter>(row, previous, pixel_bytes),    cost<SubFilter>(row, previous, pixel_bytes),
        cost<UpFilter>(row, previous, pixel_bytes),    cost<AverageFilter>(row, previous, pixel_bytes),
        cost<PaethFilter>(row, previous, pixel_bytes),
    };
    std::uint8_t best = 0;
    for (std::uint8_t type = 1; type < 5; ++type) {
        // The strict comparison keeps the lower type on a tie.
        if (costs[type] < costs[best]) best = type;
    }
    out[0] = best;
    // out must hold row.size() + 1 bytes: the type byte, then the filtered samples.
    std::uint8_t* const samples = out.data() + 1;
    switch (best) {
        case 0:
            write<NoFilter>(row, previous, pixel_bytes, samples);
            break;
        case 1:
            write<SubFilter>(row, previous, pixel_bytes, samples);
            break;
        case 2:
            write<UpFilter>(row, previous, pixel_bytes, samples);
            break;
        case 3:
            write<AverageFilter>(row, previous, pixel_bytes, samples);
            break;
        default:
            write<PaethFilter>(row, previous, pixel_bytes, samples);
            break;
    }
}

}  // namespace compositor::codecs
