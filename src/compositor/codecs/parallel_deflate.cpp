/*
 * Compresses records into one zlib stream built as separate pieces. deflate_in_pieces cuts the
 * records into pieces, and threads claim piece indices from an atomic counter. compress_piece
 * fills a piece's records plus the records before it and takes the Adler-32 of its own bytes.
 * deflate_piece then compresses those bytes with the earlier bytes as a dictionary. Results are
 * checked in piece order, and the combined Adler-32 is appended to the last piece.
 */
#include "compositor/codecs/parallel_deflate.hpp"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <span>

#include "base/parallel_work.hpp"

namespace compositor::codecs {
namespace {

// zlib's defaults, which libpng keeps too: a 32 KiB window and memory level 8.
constexpr int window_bits = 15;
constexpr int memory_level = 8;
// The zlib header of a 32 KiB window at the default level.
constexpr std::uint8_t zlib_header[] = {0x78, 0x9c};

// Each piece is written only by the thread that claimed its index and read only after
// run_on_threads.
struct Piece {
    base::Result<void> result;
    std::vector<std::uint8_t> bytes;
    std::size_t length = 0;  // input bytes
    uLong adler = 0;         // of the input bytes
};

// A raw deflate stream, ended whichever way the piece goes.
struct Deflater {
    z_stream stream{};
    bool open = false;

    Deflater() = default;
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() {
        if (open) deflateEnd(&stream);
    }
};

std::unexpected<base::Error> zlib_failure(const z_stream& stream, int code) {
    if (code == Z_MEM_ERROR) return base::fail("Out of memory");
    return base::fail(stream.msg != nullptr ? stream.msg : "Compression failed");
}

// Appends `input` to `out` as raw deflate data that may refer back into
// `dictionary`, ended by a sync flush or, when `last`, by the final block.
base::Result<void> deflate_piece(std::span<const std::uint8_t> dictionary, std::span<const std::uint8_t> input,
                                 bool last, std::vector<std::uint8_t>& out) {
    Deflater deflater;
    z_stream& z = deflater.stream;
    // Negative window bits give raw deflate, because the header and Adler-32 trailer are added
    // separately.
    int code = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -window_bits, memory_level, Z_FILTERED);
    if (code != Z_OK) return zlib_failure(z, code);
    deflater.open = true;
    if (!dictionary.empty()) {
        // The dictionary lets the first matches point back into the previous piece's input. A
        // decoder reading the joined stream already has that input.
        code = deflateSetDictionary(&z, dictionary.data(), static_cast<uInt>(dictionary.size()));
        if (code != Z_OK) return zlib_failure(z, code);
    }

    // z_stream counts are uInt, so input and output are handed over at most this many bytes per
    // step.
    constexpr std::size_t max_step = std::numeric_limits<uInt>::max();
    const int end = last ? Z_FINISH : Z_SYNC_FLUSH;
    std::size_t produced = out.size();
    std::size_t left = input.size();
    // Sized from deflateBound of the first step plus slack; it grows further below when the output
    // fills.
    out.resize(produced + deflateBound(&z, static_cast<uLong>(std::min(left, max_step))) + 16);
    for (;;) {
        if (z.avail_in == 0 && left > 0) {
            const std::size_t step = std::min(left, max_step);
            z.next_in = const_cast<Bytef*>(input.data() + (input.size() - left));  // zlib only reads it
            z.avail_in = static_cast<uInt>(step);
            left -= step;
        }
        const std::size_t room = std::min(out.size() - produced, max_step);
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(room);
        // The flush is asked for only once all input has been handed over.
        code = deflate(&z, left == 0 ? end : Z_NO_FLUSH);
        produced += room - z.avail_out;
        if (code == Z_STREAM_END) break;
        // Z_BUF_ERROR only means no progress was possible with the space given. The buffer grows
        // and the loop goes on.
        if (code != Z_OK && code != Z_BUF_ERROR) return zlib_failure(z, code);
        // A sync flush is complete when deflate returns with output space still free.
        if (end == Z_SYNC_FLUSH && left == 0 && z.avail_in == 0 && z.avail_out != 0) break;
        if (z.avail_out == 0) out.resize(out.size() + out.size() / 2 + 64);
    }
    out.resize(produced);
    return {};
}

// Piece k: its records and, before them, enough records for the dictionary.
base::Result<void> compress_piece(const RecordSource& source, std::size_t first, std::size_t count, std::size_t history,
                                  bool last, std::vector<std::uint8_t>& input, Piece& piece) try {
    // The thread reuses this buffer for every piece it takes.
    input.resize((history + count) * source.record_bytes);
    source.fill(first - history, history + count, input.data());
    const std::span<const std::uint8_t> before = std::span(input).first(history * source.record_bytes);
    const std::span<const std::uint8_t> own = std::span(input).subspan(before.size());
    piece.length = own.size();
    piece.adler = adler32_z(adler32(0, nullptr, 0), own.data(), own.size());
    // Only the first piece carries the zlib header.
    if (first == 0) piece.bytes.assign(std::begin(zlib_header), std::end(zlib_header));
    // History is rounded up to whole records and may be longer than the window, so only its last
    // 32 KiB is used. Example: 3000-byte records give 11 records (33000 bytes), of which 32768 are
    // kept.
    return deflate_piece(before.last(std::min(before.size(), deflate_window_bytes)), own, last, piece.bytes);
} catch (const std::bad_alloc&) {
    return base::fail("Out of memory");
}

}  // namespace

base::Result<std::vector<std::vector<std::uint8_t>>> deflate_in_pieces(const RecordSource& source,
                                                                       unsigned max_threads) {
    // Example: 3000-byte records give 87 records per piece, and 1000 records make 12 pieces. Zero
    // records still make one empty piece.
    const std::size_t per_piece = std::max<std::size_t>(1, deflate_piece_bytes / source.record_bytes);
    const std::size_t count = std::max<std::size_t>(1, (source.record_count + per_piece - 1) / per_piece);
    const std::size_t history_records = (deflate_window_bytes + source.record_bytes - 1) / source.record_bytes;
    std::vector<Piece> pieces(count);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    base::run_on_threads(static_cast<unsigned>(std::min<std::size_t>(count, max_threads)), max_threads, [&] {
        std::vector<std::uint8_t> input;  // one buffer for every piece this thread takes
        // After any failure, no new pieces are claimed.
        for (std::size_t k = next.fetch_add(1); k < count && !failed.load(); k = next.fetch_add(1)) {
            const std::size_t first = k * per_piece;
            const std::size_t records = std::min(per_piece, source.record_count - first);
            // The first piece has no history and starts without a dictionary.
            const std::size_t history = std::min(first, history_records);
            // Only the piece with the highest index ends the stream with Z_FINISH.
            pieces[k].result = compress_piece(source, first, records, history, k + 1 == count, input, pieces[k]);
            if (!pieces[k].result) failed = true;
        }
    });

    std::vector<std::vector<std::uint8_t>> stream;
    stream.reserve(count);
    uLong adler = adler32(0, nullptr, 0);
    for (Piece& piece : pieces) {
        // The first failure in piece order is returned.
        if (!piece.result) return std::unexpected(std::move(piece.result.error()));
        // The checksum is combined in piece order, using each piece's input length.
        adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.length));
        stream.push_back(std::move(piece.bytes));
    }
    // The Adler-32 trailer is appended big-endian to the last piece.
    for (int shift = 24; shift >= 0; shift -= 8) stream.back().push_back(static_cast<std::uint8_t>(adler >> shift));
    return stream;
}

}  // namespace compositor::codecs
