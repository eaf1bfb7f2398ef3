/*
 * Tests the codec that stores mask words as a zlib stream of little-endian bytes and reads them
 * back. It checks the exact byte layout, round trips, a 4,000,000-byte size limit, and zlib's own
 * error messages on bad input.
 */
#include "clipping/mask_bits_codec.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes deflated(const Bytes& raw) {
    // compressBound gives the worst-case size; out is then shrunk to what compress2 actually
    // wrote.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    // Level 9, unlike the codec's level 1, lets the reading tests use streams the codec would not
    // write. A failure here is recorded, but the helper still returns.
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

TEST(MaskBitsCodec, WritesEachWordLeastSignificantByteFirstAtLevelOne) {
    const std::vector<std::uint64_t> words{0x0102030405060708, 0xFF};
    const auto stored = clipping::serialize_mask_bits(words);
    ASSERT_TRUE(stored.has_value());
    ASSERT_GE(stored->size(), 2u);
    EXPECT_EQ((*stored)[0], 0x78);  // deflate, 32 KiB window
    EXPECT_EQ((*stored)[1], 0x01);  // the header of the fastest level
    // Two words need 16 bytes; uncompress fails if the stream would need more.
    Bytes raw(16);
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, stored->data(), static_cast<uLong>(stored->size())), Z_OK);
    // Each word appears least significant byte first: the low byte 0x08 comes first, and 0xFF is
    // followed by seven zero bytes.
    EXPECT_EQ(raw, (Bytes{8, 7, 6, 5, 4, 3, 2, 1, 0xFF, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MaskBitsCodec, RoundTripsTheWords) {
    std::vector<std::uint64_t> words(1000);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = i * 0x9E3779B97F4A7C15u;
    const auto stored = clipping::serialize_mask_bits(words);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(clipping::deserialize_mask_bits(*stored), words);
    // An empty word list still serialises to a stream that reads back empty.
    EXPECT_EQ(clipping::deserialize_mask_bits(clipping::serialize_mask_bits({}).value()), std::vector<std::uint64_t>{});
}

TEST(MaskBitsCodec, ReadsAnyZlibStreamUpToTheLimit) {
    // Another compression level, and exactly 4,000,000 bytes (500,000 words).
    const auto words = clipping::deserialize_mask_bits(deflated(Bytes(4'000'000, 0xAB)));
    ASSERT_TRUE(words.has_value());
    ASSERT_EQ(words->size(), 500'000u);
    EXPECT_EQ(words->front(), 0xABABABABABABABABu);
}

TEST(MaskBitsCodec, RefusesOversizedOddOrBrokenData) {
    struct Case {
        const char* name;
        Bytes stored;
        const char* error;
    };
    Bytes truncated = deflated(Bytes(64, 1));
    // Dropping six bytes removes zlib's 4-byte checksum trailer and the end of the compressed
    // data.
    truncated.resize(truncated.size() - 6);
    // A byte count over 4,000,000 and one that is not a multiple of 8 share one message; 15 bytes
    // would leave a partial word.
    const Case cases[] = {
        {"4,000,001 bytes", deflated(Bytes(4'000'001, 0)), "Selection exceeds source pixel limit"},
        {"far too many bytes", deflated(Bytes(9'000'000, 0)), "Selection exceeds source pixel limit"},
        {"not whole words", deflated(Bytes(15, 0)), "Selection exceeds source pixel limit"},
        {"not zlib", Bytes{1, 2, 3, 4}, "incorrect header check"},
        {"empty", Bytes{}, "unexpected end of zlib stream"},
        {"cut short", truncated, "unexpected end of zlib stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto words = clipping::deserialize_mask_bits(c.stored);
        ASSERT_FALSE(words.has_value());
        // For broken streams the message is zlib's own text.
        EXPECT_EQ(words.error().message(), c.error);
    }
}

}  // namespace
