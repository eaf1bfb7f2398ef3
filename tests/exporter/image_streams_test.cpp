/*
 * Starts image streams for a band of a chapter, placing the band's image assets into the render
 * cache so the renderer's sources are those very entries. The tests wait for rows and settle the
 * sources before rendering, then compare against a render that bypasses the cache. A failed image
 * makes settle return false. drop_failed removes that image from the cache, after which rendering
 * reports the same error as an uncached render. Every asset is a 16 x 16 tile, so cache sizes are
 * counted in whole tiles.
 */
#include "exporter/image_streams.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "compositor/render_fixture.hpp"
#include "compositor/render_region.hpp"

namespace {

using compositor::RgbaBitmap;
using namespace render_fixture;

// Decoded size of one 16 x 16 RGBA tile, 1024 bytes, the unit in which cached_bytes is checked.
constexpr std::uint64_t tile_bytes = 16u * 16u * 4u;

RgbaBitmap tile(std::uint8_t shade) {
    RgbaBitmap bitmap = RgbaBitmap::zeroed(16, 16);
    for (std::uint32_t y = 0; y < 16; ++y) {
        for (std::uint32_t x = 0; x < 16; ++x) {
            // Red carries the shade while green and blue carry the position, so tiles differ and
            // pixels differ. x * 16 stays within 0..240.
            bitmap.set(x, y, {shade, static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 255});
        }
    }
    return bitmap;
}

std::shared_ptr<const model::ImageClip> full_clip() {
    auto mask = std::make_shared<model::SelectionMask>();
    mask->width = 16;
    mask->height = 16;
    // 16 x 16 = 256 pixels, which fill exactly four 64-bit words.
    mask->bits.assign(4, ~std::uint64_t{0});  // every pixel of the tile
    model::ImageClip clip;
    clip.selection = mask;
    return std::make_shared<const model::ImageClip>(clip);
}

// Assets 1..4 in a 100 x 1000 chapter: 1 and 2 in rows 0..200, a clipped 3 at
// row 150, 4 far below; asset 9 has no bytes and lies below everything.
struct StreamsFixture {
    story_file::ImageStore images;
    // Kept as one shared pointer so the cache key {3, clip} can be matched against this same clip.
    std::shared_ptr<const model::ImageClip> clip = full_clip();
    model::Chapter chapter;

    StreamsFixture() {
        // Shades 50 to 200 keep each tile distinct and within a byte. No bytes are stored for
        // asset 9.
        for (std::uint64_t id = 1; id <= 4; ++id) images[id] = png_of(tile(static_cast<std::uint8_t>(id * 50)));
        model::Layer clipped = image_layer(3, 3, 10.0f, 150.0f, 60.0f, 60.0f);
        std::get<model::Image>(clipped.kind).clip = clip;
        chapter = render_fixture::chapter(
            100, 1000,
            {image_layer(1, 1, 0.0f, 0.0f, 50.0f, 80.0f), image_layer(2, 2, 30.0f, 60.0f, 70.0f, 90.0f), clipped,
             image_layer(4, 4, 0.0f, 700.0f, 80.0f, 80.0f), image_layer(5, 9, 0.0f, 900.0f, 50.0f, 50.0f)});
    }
};

TEST(ImageStreams, PutsTheBandsImagesInTheCacheAndTheRendererDrawsTheSamePixels) {
    const StreamsFixture f;
    compositor::RenderCache cache;
    exporter::ImageStreams streams;
    streams.start(f.chapter, f.images, 0, 300, 100, cache);
    // Only assets 1 and 2 are stored as plain decoded images. The clipped asset 3 goes into
    // clipped, yet all three count, giving 3 tiles or 3072 bytes.
    EXPECT_EQ(cache.decoded.size(), 2u);
    EXPECT_TRUE(cache.decoded.contains(1) && cache.decoded.contains(2));
    EXPECT_TRUE(cache.clipped.contains({3, f.clip}));
    EXPECT_EQ(cache.cached_bytes, 3 * tile_bytes);

    const auto kept = cache.decoded.at(1);
    const auto sources = compositor::region_sources(f.chapter, f.images, 0, 300, 100, cache).value();
    EXPECT_EQ(sources.by_layer[0], kept);  // the renderer takes what is being decoded
    // Rows are waited for and the sources settled before render_region. The cached result must
    // then equal a render that does not use the cache.
    ASSERT_TRUE(streams.wait_for_rows(f.chapter, sources));
    ASSERT_TRUE(streams.settle(sources));
    const auto band = compositor::render_region(f.chapter, f.images, 0, 300, 100, cache);
    ASSERT_TRUE(band.has_value()) << band.error().message();
    EXPECT_EQ(*band, compositor::render_region_uncached(f.chapter, f.images, 0, 300, 100).value());

    // With room for one more tile only the first missing image is taken.
    compositor::RenderCache nearly_full;
    // This leaves room for 1124 bytes. One 1024-byte tile fits and a second does not, so asset 1
    // is taken and nothing after it.
    nearly_full.cached_bytes = compositor::render_cache_budget - tile_bytes - 100;
    exporter::ImageStreams more;
    more.start(f.chapter, f.images, 0, 300, 100, nearly_full);
    EXPECT_EQ(nearly_full.decoded.size(), 1u);
    EXPECT_TRUE(nearly_full.clipped.empty());
}

TEST(ImageStreams, LeavesWhatItCannotReadToTheRenderer) {
    const StreamsFixture f;
    // The band holds asset 4 and then the missing asset 9: 4 is taken, nothing past the gap.
    compositor::RenderCache cache;
    exporter::ImageStreams streams;
    streams.start(f.chapter, f.images, 650, 350, 100, cache);
    EXPECT_TRUE(cache.decoded.contains(4));
    EXPECT_EQ(cache.decoded.size(), 1u);
    // The renderer reports the missing asset, not the streams.
    EXPECT_EQ(compositor::render_region(f.chapter, f.images, 650, 350, 100, cache).error().message(),
              "Missing image asset 9");

    // Bytes whose header cannot be read are not taken: the renderer reports them.
    story_file::ImageStore broken = f.images;
    // Three bytes cannot hold a readable image header.
    broken[2] = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3});
    compositor::RenderCache other;
    exporter::ImageStreams more;
    more.start(f.chapter, broken, 0, 300, 100, other);
    EXPECT_TRUE(other.decoded.contains(1));
    EXPECT_FALSE(other.decoded.contains(2));
    EXPECT_EQ(compositor::render_region(f.chapter, broken, 0, 300, 100, other).error().headline(),
              "Cannot decode asset 2");
}

TEST(ImageStreams, AFailedImageDoesNotSettleAndLeavesTheCacheForTheRenderer) {
    const StreamsFixture f;
    story_file::ImageStore cut = f.images;
    const auto& whole = *f.images.at(1);
    cut[1] = std::make_shared<const std::vector<std::uint8_t>>(whole.begin(), whole.end() - 30);  // no end of data
    compositor::RenderCache cache;
    exporter::ImageStreams streams;
    streams.start(f.chapter, cut, 0, 300, 100, cache);
    // The truncated asset still has a readable header, so start takes it, and the failure only
    // shows later.
    ASSERT_TRUE(cache.decoded.contains(1));
    const auto sources = compositor::region_sources(f.chapter, cut, 0, 300, 100, cache).value();
    // settle reports the failure of asset 1 to sources drawn from the cache.
    EXPECT_FALSE(streams.settle(sources));

    streams.drop_failed(cache);
    EXPECT_FALSE(cache.decoded.contains(1));
    EXPECT_TRUE(cache.decoded.contains(2));
    // Removing asset 1 frees one tile, leaving asset 2 and the clipped asset 3.
    EXPECT_EQ(cache.cached_bytes, 2 * tile_bytes);
    EXPECT_FALSE(streams.settle(sources));  // slices drawn from it still learn of the failure
    // With the failed entry gone, the cached render fails with the same message as the uncached
    // one.
    EXPECT_EQ(compositor::render_region(f.chapter, cut, 0, 300, 100, cache).error().message(),
              compositor::render_region_uncached(f.chapter, cut, 0, 300, 100).error().message());
}

}  // namespace
