#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/error.hpp"

namespace compositor::codecs {

// Uncompressed input of a zlib stream, made on demand as records of equal
// length (the filtered rows of an image).
struct RecordSource {
    std::size_t record_count = 0;
    std::size_t record_bytes = 1;  // never 0
    // Writes records first .. first + count - 1 to `out`, count * record_bytes
    // bytes. Called from several threads at once; it must not throw.
    std::function<void(std::size_t first, std::size_t count, std::uint8_t* out)> fill;
};

// Uncompressed bytes a piece is cut to, in whole records (at least one).
inline constexpr std::size_t deflate_piece_bytes = 256 * 1024;
// What a piece keeps of the records before it: deflate's whole window.
inline constexpr std::size_t deflate_window_bytes = 32 * 1024;

// One zlib stream of every record at the default level with the strategy for
// filtered data (libpng's choice for filtered rows), compressed in pieces on
// up to `max_threads` threads and returned piece by piece. Each piece starts
// from the last 32 KiB of input before it as its dictionary and each but the
// last ends on a byte boundary with a sync flush, so the pieces join into one
// stream about as small as one made in one go; the first carries the zlib
// header and the last the Adler-32 of all input, combined from the pieces'.
// The bytes do not depend on the number of threads.
[[nodiscard]] base::Result<std::vector<std::vector<std::uint8_t>>> deflate_in_pieces(const RecordSource& source,
                                                                                     unsigned max_threads);

}  // namespace compositor::codecs
