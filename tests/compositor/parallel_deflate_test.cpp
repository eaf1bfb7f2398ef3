#include "compositor/codecs/parallel_deflate.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "support/pixel_noise.hpp"

namespace {

using compositor::codecs::RecordSource;
using Bytes = std::vector<std::uint8_t>;

// Random bytes that repeat with the given period, so matches reach back
// across piece boundaries.
std::uint8_t byte_at(std::size_t index, std::size_t period) {
    return static_cast<std::uint8_t>(test_support::mix(static_cast<std::uint32_t>(index % period) + 1));
}

RecordSource periodic(std::size_t records, std::size_t record_bytes, std::size_t period) {
    return {records, record_bytes, [record_bytes, period](std::size_t first, std::size_t count, std::uint8_t* out) {
                for (std::size_t i = 0; i < count * record_bytes; ++i)
                    out[i] = byte_at(first * record_bytes + i, period);
            }};
}

Bytes joined(const std::vector<Bytes>& pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// The whole input back, or nothing when zlib refuses the stream (a wrong
// Adler-32 included) or bytes follow its end.
std::optional<Bytes> inflate_all(const Bytes& stream, std::size_t expected) {
    Bytes out(expected + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int code = inflate(&z, Z_FINISH);
    const bool whole = code == Z_STREAM_END && z.avail_in == 0;
    out.resize(z.total_out);
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

TEST(DeflateInPieces, JoinsIntoOneZlibStreamForAnyRecordLayout) {
    struct Case {
        std::size_t records;
        std::size_t record_bytes;
        std::size_t pieces;
    };
    const Case cases[] = {
        {0, 10, 1},       // nothing at all: one empty final piece
        {1, 1, 1},        //
        {1000, 1000, 4},  // 262 records a piece
        {3, 300'000, 3},  // a record longer than a piece is a piece of its own
        {100'000, 7, 3},  // a dictionary of many short records
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.records << " x " << c.record_bytes);
        const RecordSource source = periodic(c.records, c.record_bytes, 5000);
        const auto pieces = compositor::codecs::deflate_in_pieces(source, 8);
        ASSERT_TRUE(pieces.has_value()) << pieces.error().message();
        ASSERT_EQ(pieces->size(), c.pieces);
        EXPECT_EQ(pieces->front()[0], 0x78);
        EXPECT_EQ(pieces->front()[1], 0x9c);
        // Every piece but the last ends with a sync flush's empty stored block.
        for (std::size_t k = 0; k + 1 < pieces->size(); ++k) {
            const Bytes& piece = (*pieces)[k];
            ASSERT_GE(piece.size(), 4u);
            EXPECT_EQ(Bytes(piece.end() - 4, piece.end()), (Bytes{0x00, 0x00, 0xff, 0xff})) << k;
        }

        Bytes expected(c.records * c.record_bytes);
        if (!expected.empty()) source.fill(0, c.records, expected.data());
        EXPECT_EQ(inflate_all(joined(*pieces), expected.size()), expected);
        EXPECT_EQ(compositor::codecs::deflate_in_pieces(source, 1).value(), *pieces);
    }
}

TEST(DeflateInPieces, EachPieceReachesBackIntoThePiecesBeforeIt) {
    // One random 20,000-byte pattern over and over, 40 pieces long: only its
    // first occurrence costs its size; a piece on its own would pay it again.
    const RecordSource source = periodic(40, compositor::codecs::deflate_piece_bytes, 20'000);
    const auto pieces = compositor::codecs::deflate_in_pieces(source, 8);
    ASSERT_TRUE(pieces.has_value());
    ASSERT_EQ(pieces->size(), 40u);
    EXPECT_GT(pieces->front().size(), 20'000u);
    for (std::size_t k = 1; k < pieces->size(); ++k) EXPECT_LT((*pieces)[k].size(), 5'000u) << k;
}

}  // namespace
