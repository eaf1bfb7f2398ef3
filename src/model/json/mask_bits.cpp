/*
 * Converts a selection mask's 64-bit words to and from their stored form, a JSON array of bytes
 * produced by the clipping library's mask codec. Codec errors are reported through the writer's or
 * reader's fail.
 */
#include "model/json/mask_bits.hpp"

#include "clipping/mask_bits_codec.hpp"
#include "model/json/value_json.hpp"

namespace model::json {

void write_mask_bits(Writer& writer, std::span<const std::uint64_t> words) {
    auto packed = clipping::serialize_mask_bits(words);
    // On a compressor error the writer records the message and still emits null, so the "bits" key
    // still gets a value.
    if (!packed) {
        writer.fail(packed.error().message());
        writer.write_null();
        return;
    }
    writer.begin_array();
    // Each packed byte is written as an unsigned number, 0 to 255.
    for (const std::uint8_t byte : *packed) writer.write_unsigned(byte);
    writer.end_array();
}

bool read_mask_bits(Reader& reader, std::vector<std::uint64_t>& words) {
    std::vector<std::uint8_t> packed;
    // The byte array is read first; inflating only starts once it parsed.
    if (!read(reader, packed)) return false;
    auto unpacked = clipping::deserialize_mask_bits(packed);
    // Reports an inflate failure as a reader error and returns whatever fail gives back.
    if (!unpacked) return reader.fail(unpacked.error().message());
    // The output words change only after a successful unpack.
    words = std::move(*unpacked);
    return true;
}

}  // namespace model::json
