#include "model/json/mask_bits.hpp"

#include <array>
#include <string>

#include <zlib.h>

#include "model/json/value_json.hpp"

namespace model::json {

namespace {

constexpr std::size_t word_bytes = 8;
constexpr std::size_t inflate_chunk_bytes = 64 * 1024;

// Ends an inflate stream on every way out.
struct InflateStream {
    z_stream stream{};
    bool open = false;

    InflateStream() { open = inflateInit(&stream) == Z_OK; }
    ~InflateStream() {
        if (open) inflateEnd(&stream);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    [[nodiscard]] std::string message(int code) const { return stream.msg ? stream.msg : zError(code); }
};

bool fail_limit(Reader& reader) { return reader.fail("Selection exceeds source pixel limit"); }

}  // namespace

void write_mask_bits(Writer& writer, std::span<const std::uint64_t> words) {
    std::vector<unsigned char> bytes(words.size() * word_bytes);
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t b = 0; b < word_bytes; ++b) {
            bytes[i * word_bytes + b] = static_cast<unsigned char>(words[i] >> (8 * b));
        }
    }
    uLongf packed_size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<unsigned char> packed(packed_size);
    const int code = compress2(packed.data(), &packed_size, bytes.data(), static_cast<uLong>(bytes.size()),
                               mask_compression_level);
    if (code != Z_OK) {
        writer.fail(zError(code));
        writer.write_null();
        return;
    }
    writer.begin_array();
    for (std::size_t i = 0; i < packed_size; ++i) writer.write_unsigned(packed[i]);
    writer.end_array();
}

bool read_mask_bits(Reader& reader, std::vector<std::uint64_t>& words) {
    std::vector<std::uint8_t> packed;
    if (!read(reader, packed)) return false;

    InflateStream inflater;
    if (!inflater.open) return reader.fail(inflater.message(Z_MEM_ERROR));
    z_stream& stream = inflater.stream;
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());

    std::vector<unsigned char> bytes;
    std::array<unsigned char, inflate_chunk_bytes> chunk{};
    while (true) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int code = inflate(&stream, Z_NO_FLUSH);
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) return reader.fail(inflater.message(code));
        const std::size_t produced = chunk.size() - stream.avail_out;
        if (bytes.size() + produced > max_mask_bytes) return fail_limit(reader);
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + produced);
        if (code == Z_STREAM_END) break;
        if (produced == 0 && stream.avail_in == 0) return reader.fail("unexpected end of file");
    }
    if (bytes.size() % word_bytes != 0) return fail_limit(reader);

    words.assign(bytes.size() / word_bytes, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < word_bytes; ++b) {
            word |= static_cast<std::uint64_t>(bytes[i * word_bytes + b]) << (8 * b);
        }
        words[i] = word;
    }
    return true;
}

}  // namespace model::json
