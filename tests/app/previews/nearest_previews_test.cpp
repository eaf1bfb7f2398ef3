/*
 * Checks how cached previews stand in for one not yet made. nearest_cached_preview and
 * nearest_cached_clip_preview pick, among entries with the same key fields and the same shared
 * bytes, the one whose size is nearest the wanted edge by ratio. text_preview_candidate offers a
 * text entry that differs only in scale. Each test fills a PreviewCache through insert and reads
 * what is served; the last test checks premultiplied_layer_colour's rounding and clamping.
 */
#include "app/previews/nearest_previews.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/previews/paint_layer.hpp"

namespace {

using app::gfx::Texture;
using app::previews::clipped_detail_key;
using app::previews::image_key;
using app::previews::nearest_cached_clip_preview;
using app::previews::nearest_cached_preview;
using app::previews::PreviewCache;
using app::previews::SharedIdentity;
using app::previews::text_key;
using app::previews::text_preview_candidate;

class NearestPreviewsTest : public ::testing::Test {
protected:
    // A one-byte buffer; another buffer holding the same byte still counts as a different image,
    // since entries for it are never served for this one.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_ =
        std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1});
    std::shared_ptr<const model::ImageClip> clip_ = std::make_shared<const model::ImageClip>();
    PreviewCache cache_;
};

TEST_F(NearestPreviewsTest, EquallyNearSizesServeTheFirstMet) {
    cache_.insert(image_key(0, 1, bytes_, {}, 512), Texture{1, 512, 512}, bytes_, 1);
    cache_.insert(image_key(0, 1, bytes_, {}, 2048), Texture{2, 2048, 2048}, bytes_, 1);
    // Whichever entry the cache's map yields first, which need not be the first inserted.
    const auto first = cache_.entries.begin()->second.texture;
    // 512 and 2048 are each a factor of two from 1024, so the sizes tie and the first met is
    // served.
    EXPECT_EQ(nearest_cached_preview(std::nullopt, cache_, 0, 1, SharedIdentity(bytes_), 1024), first);
    // At 1500 the ratios are about 2.9 to 512 and 1.37 to 2048, so 2048 is nearer.
    EXPECT_EQ(nearest_cached_preview(std::nullopt, cache_, 0, 1, SharedIdentity(bytes_), 1500),
              (Texture{2, 2048, 2048}));
    // The exact texture wins; a hit stamps the one served.
    EXPECT_EQ(nearest_cached_preview(Texture{9, 1, 1}, cache_, 0, 1, SharedIdentity(bytes_), 1024), (Texture{9, 1, 1}));
    // The entry served at 1500 carries the cache counter's latest stamp.
    EXPECT_EQ(cache_.get(image_key(0, 1, bytes_, {}, 2048))->last_use, cache_.use_counter);
}

TEST_F(NearestPreviewsTest, FailuresPolygonsAndOtherImagesNeverServe) {
    const auto other = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1});
    const std::vector<model::Point> lasso{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    // Zero bytes and no texture make a failure entry.
    cache_.insert(image_key(0, 1, bytes_, {}, 1024), std::nullopt, bytes_, 0);
    // Each remaining entry differs from the query in one thing: a lasso polygon, other bytes, or a
    // different first argument.
    cache_.insert(image_key(0, 1, bytes_, lasso, 1024), Texture{1, 8, 8}, bytes_, 1);
    cache_.insert(image_key(0, 1, other, {}, 1024), Texture{2, 8, 8}, other, 1);
    cache_.insert(image_key(1, 1, bytes_, {}, 1024), Texture{3, 8, 8}, bytes_, 1);
    EXPECT_EQ(nearest_cached_preview(std::nullopt, cache_, 0, 1, SharedIdentity(bytes_), 1024), std::nullopt);
}

TEST_F(NearestPreviewsTest, ClipPreviewsMatchImageClipAndWholeness) {
    const auto other_clip = std::make_shared<const model::ImageClip>();
    // This entry carries a source region, so it is not a whole-image preview and is passed over.
    cache_.insert(clipped_detail_key(0, 1, bytes_, clip_, app::previews::SourceRect{0, 0, 4, 4}, 1024),
                  Texture{1, 4, 4}, bytes_, 1);
    // A different clip object with equal contents, ruled out by identity alone.
    cache_.insert(clipped_detail_key(0, 1, bytes_, other_clip, std::nullopt, 1024), Texture{2, 4, 4}, bytes_, 1);
    cache_.insert(clipped_detail_key(0, 1, bytes_, clip_, std::nullopt, 384), Texture{3, 4, 4}, bytes_, 1);
    // Of the two matches, 384 is 2.67 times from 1024 and 1536 only 1.5 times, so 1536 wins.
    cache_.insert(clipped_detail_key(0, 1, bytes_, clip_, std::nullopt, 1536), Texture{4, 4, 4}, bytes_, 1);
    const auto found = nearest_cached_clip_preview(cache_, 0, 1, SharedIdentity(bytes_), SharedIdentity(clip_), 1024);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->max_edge, 1536u);
}

TEST_F(NearestPreviewsTest, TextCandidatesDifferOnlyInScale) {
    model::Layer layer;
    layer.width = 100.0f;
    layer.height = 40.0f;
    layer.kind = model::Text{"Hey", {0, 0, 0, 255}, 20.0f, true, {}};
    app::previews::PreviewCacheEntry shown{1, 1, Texture{1, 4, 4}, nullptr};
    // Shown at scale 2, wanted at 0.5: the distance is log(2 / 0.5) = log 4.
    const auto candidate = text_preview_candidate(text_key(0, layer, 2.0f), shown, 0, text_key(0, layer, 0.5f), 0.5f);
    ASSERT_TRUE(candidate);
    EXPECT_FLOAT_EQ(candidate->distance, std::log(4.0f));

    model::Layer changed = layer;
    std::get<model::Text>(changed.kind).text = "Hey!";
    // Changed text, a different first argument or a failed entry each yield no candidate.
    EXPECT_FALSE(text_preview_candidate(text_key(0, changed, 2.0f), shown, 0, text_key(0, layer, 0.5f), 0.5f));
    EXPECT_FALSE(text_preview_candidate(text_key(1, layer, 2.0f), shown, 0, text_key(0, layer, 0.5f), 0.5f));
    const app::previews::PreviewCacheEntry failed{0, 1, std::nullopt, nullptr};
    EXPECT_FALSE(text_preview_candidate(text_key(0, layer, 2.0f), failed, 0, text_key(0, layer, 0.5f), 0.5f));
}

TEST(PremultipliedLayerColour, MultipliesByAlphaTimesOpacity) {
    using app::previews::premultiplied_layer_colour;
    using app::previews::PremultipliedRgba;
    // 255 × 0.5 = 127.5 rounds up to an alpha of 128, and each colour byte is halved.
    EXPECT_EQ(premultiplied_layer_colour({200, 100, 50, 255}, 0.5f), (PremultipliedRgba{100, 50, 25, 128}));
    EXPECT_EQ(premultiplied_layer_colour({200, 100, 50, 0}, 1.0f), (PremultipliedRgba{0, 0, 0, 0}));
    // Opacity is held within 0 to 1: here 3 acts as 1, and below −1 acts as 0.
    EXPECT_EQ(premultiplied_layer_colour({10, 20, 30, 255}, 3.0f), (PremultipliedRgba{10, 20, 30, 255}));
    EXPECT_EQ(premultiplied_layer_colour({10, 20, 30, 255}, -1.0f), (PremultipliedRgba{0, 0, 0, 0}));
}

}  // namespace
