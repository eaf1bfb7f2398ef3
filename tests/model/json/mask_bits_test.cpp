/*
 * Tests how a selection mask's bits are stored in JSON. The 64-bit words are laid out as
 * little-endian bytes, compressed as a zlib stream, and written as an array of byte values. The
 * reader inflates the stream back into words, at any compression level. It refuses streams that
 * inflate past the size limit or to a partial word, corrupt or truncated streams, a string in
 * place of the array, and values outside 0 to 255. Every error message ends with its line and
 * column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "clipping/mask_bits_codec.hpp"

#include "model/json/mask_bits.hpp"
#include "model/json/record_reader.hpp"
#include "model/json/records_json.hpp"

namespace {

using model::json::Reader;

// A stored mask whose "bits" is the given JSON value.
std::string mask_text(const std::string& bits) { return R"({"width":1,"height":1,"bits":)" + bits + "}"; }

// `size` bytes of `fill`, zlib-compressed and written as a JSON array.
std::string packed_bytes(std::size_t size, unsigned char fill = 0) {
    // compressBound gives a buffer large enough for any input; compress2 then shrinks packed_size
    // to the bytes it actually wrote, and only those are emitted.
    const std::vector<unsigned char> raw(size, fill);
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    EXPECT_EQ(compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    std::string text = "[";
    for (std::size_t i = 0; i < packed_size; ++i) text += (i ? "," : "") + std::to_string(packed[i]);
    return text + "]";
}

// Decodes a whole document as one mask through the records_json read overload, so parse errors
// carry a position.
base::Result<model::SelectionMask> read_mask(std::string_view text) {
    return model::json::decode_document<model::SelectionMask>(
        text, [](Reader& reader, model::SelectionMask& mask) { return read(reader, mask); });
}

TEST(MaskBits, WordsRoundTripThroughTheZlibStream) {
    model::SelectionMask mask;
    mask.width = 300;
    mask.height = 211;
    // 300 × 211 = 63300 bits, and (63300 + 63) / 64 rounds up to 990 words.
    mask.bits.resize((300 * 211 + 63) / 64);
    for (std::size_t i = 0; i < mask.bits.size(); ++i) {
        // Mixes all-ones words with shifted, index-dependent patterns, so bytes differ across
        // words and a swapped or dropped byte shows.
        mask.bits[i] = i % 7 == 0 ? ~std::uint64_t{0} : (0x0123456789ABCDEFull ^ i) << (i % 13);
    }
    model::json::Writer writer;
    write(writer, mask);
    const std::string text = writer.take().value();
    // Level-1 zlib stream: header 0x78 0x01.
    EXPECT_EQ(text.rfind(R"({"width":300,"height":211,"bits":[120,1,)", 0), 0u);
    const auto back = read_mask(text);
    ASSERT_TRUE(back) << back.error().message();
    EXPECT_EQ(*back, mask);
}

TEST(MaskBits, WordsAreLittleEndianBytes) {
    // Bytes 1..8 make the word 0x0807060504030201.
    std::vector<unsigned char> raw{1, 2, 3, 4, 5, 6, 7, 8};
    uLongf packed_size = compressBound(8);
    std::vector<unsigned char> packed(packed_size);
    // Compressed at level 6 while the writer uses level 1, so the reader must accept any level.
    ASSERT_EQ(compress2(packed.data(), &packed_size, raw.data(), 8, 6), Z_OK);
    std::string bits = "[";
    for (std::size_t i = 0; i < packed_size; ++i) bits += (i ? "," : "") + std::to_string(packed[i]);
    const auto mask = read_mask(mask_text(bits + "]"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->bits, std::vector<std::uint64_t>{0x0807060504030201ull});
}

TEST(MaskBits, LimitsAndBrokenData) {
    const std::string limit = "Selection exceeds source pixel limit";
    // One byte under max_inflated_mask_bytes of 0xFF is the largest stream accepted here.
    const std::string at_limit = mask_text(packed_bytes((clipping::max_inflated_mask_bytes - 1), 0xFF));
    const auto largest = read_mask(at_limit);
    ASSERT_TRUE(largest) << largest.error().message();
    EXPECT_EQ(largest->bits.size(), (clipping::max_inflated_mask_bytes - 1) / 8);
    EXPECT_EQ(largest->bits.front(), ~std::uint64_t{0});

    const struct {
        std::string bits;
        std::string message_start;
    } refused[] = {
        {packed_bytes((clipping::max_inflated_mask_bytes - 1) + 1), limit},
        {packed_bytes((clipping::max_inflated_mask_bytes - 1) + 8), limit},
        {packed_bytes(12), limit},
        {"[1,2,3]", "incorrect header check"},
        {"[120,1]", "unexpected end of zlib stream"},
        {"[]", "unexpected end of zlib stream"},
        {R"("eJwDAAAAAAE=")", R"(invalid type: string "eJwDAAAAAAE=", expected a sequence)"},
        {"[120,1,3,0,0,0,0,256]", "invalid value: integer `256`, expected u8"},
        {"[120,1,3,0,0,0,0,-1]", "invalid value: integer `-1`, expected u8"},
    };
    for (const auto& c : refused) {
        const auto result = read_mask(mask_text(c.bits));
        ASSERT_FALSE(result) << c.bits.substr(0, 40);
        // rfind(..., 0) == 0 checks only the start of the message, followed by the position every
        // error carries.
        EXPECT_EQ(result.error().message().rfind(c.message_start + " at line 1 column ", 0), 0u)
            << result.error().message();
    }
}

}  // namespace
