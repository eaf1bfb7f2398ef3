/*
 * Converts mask words to and from a zlib byte stream. Serialisation lays each word out as 8
 * little-endian bytes and compresses them in one call. Deserialisation inflates in 64 KiB chunks
 * up to the size limit and then rebuilds the words in the same byte order.
 */
#include "clipping/mask_bits_codec.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace clipping {
namespace {

constexpr int stored_compression_level = 1;
constexpr std::size_t inflate_chunk = 64 * 1024;

// Prefers zlib's own message; otherwise Z_BUF_ERROR here means the input ended before the stream
// did.
std::string zlib_message(const z_stream& stream, int code) {
    if (stream.msg != nullptr) return stream.msg;
    if (code == Z_BUF_ERROR) return "unexpected end of zlib stream";
    return zError(code);
}

}  // namespace

base::Result<std::vector<std::uint8_t>> serialize_mask_bits(std::span<const std::uint64_t> words) {
    std::vector<std::uint8_t> raw;
    raw.reserve(words.size() * 8);
    for (const std::uint64_t word : words) {
        // A fixed byte order, independent of the host. Example: word 0x0102 becomes 02 01 00 00 00
        // 00 00 00.
        for (int byte = 0; byte < 8; ++byte) raw.push_back(static_cast<std::uint8_t>(word >> (byte * 8)));
    }
    // compressBound gives the worst-case size, so one compress2 call always has room, and the
    // vector is then trimmed to the real length.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> stored(size);
    const int code =
        compress2(stored.data(), &size, raw.data(), static_cast<uLong>(raw.size()), stored_compression_level);
    if (code != Z_OK) return base::fail(zError(code));
    stored.resize(size);
    return stored;
}

base::Result<std::vector<std::uint64_t>> deserialize_mask_bits(std::span<const std::uint8_t> stored) {
    z_stream stream{};
    if (const int code = inflateInit(&stream); code != Z_OK) return base::fail(zlib_message(stream, code));
    // zlib takes a non-const pointer but never writes through next_in.
    stream.next_in = const_cast<Bytef*>(stored.data());
    // avail_in is a uInt, so input longer than its maximum is fed in pieces through remaining_in.
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(stored.size(), std::numeric_limits<uInt>::max()));
    std::size_t remaining_in = stored.size() - stream.avail_in;

    std::vector<std::uint8_t> raw;
    std::size_t produced = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        // A full buffer means the data reach the limit; the check after the loop rejects that.
        if (produced == max_inflated_mask_bytes) break;
        if (stream.avail_in == 0 && remaining_in > 0) {
            stream.avail_in = static_cast<uInt>(std::min<std::size_t>(remaining_in, std::numeric_limits<uInt>::max()));
            remaining_in -= stream.avail_in;
        }
        // Grows by one chunk but never past the limit. Example: at 3,990,000 bytes the buffer
        // becomes 4,000,001, not 4,055,536.
        raw.resize(std::min(produced + inflate_chunk, max_inflated_mask_bytes));
        stream.next_out = raw.data() + produced;
        stream.avail_out = static_cast<uInt>(raw.size() - produced);
        code = inflate(&stream, Z_NO_FLUSH);
        produced = raw.size() - stream.avail_out;
        if (code == Z_OK || code == Z_STREAM_END) continue;
        // Z_BUF_ERROR with input left cannot happen: output space was just added.
        std::string message = zlib_message(stream, code);
        inflateEnd(&stream);
        return base::fail(std::move(message));
    }
    inflateEnd(&stream);
    // A stream cut short fails inside the loop with the decompressor's message, so only size
    // problems reach this check.
    if (produced >= max_inflated_mask_bytes || produced % 8 != 0) {
        return base::fail("Selection exceeds source pixel limit");
    }

    std::vector<std::uint64_t> words(produced / 8);
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint64_t word = 0;
        // Reads byte 7 first so byte 0 ends up least significant, mirroring serialisation.
        for (int byte = 7; byte >= 0; --byte) word = (word << 8) | raw[i * 8 + static_cast<std::size_t>(byte)];
        words[i] = word;
    }
    return words;
}

}  // namespace clipping
