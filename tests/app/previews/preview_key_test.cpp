/*
 * Tests the preview keys built by image_key, text_key and detail_key. Two keys compare equal only
 * when every input that shapes the picture matches. Floats are compared by their bit patterns. The
 * generation, the kind and each field keep keys apart. Text keys ignore a layer's id, name,
 * position, lock and style preset. Image bytes count by their shared allocation, so equal contents
 * held in another buffer make another key.
 */
#include "app/previews/preview_key.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

using app::previews::image_key;
using app::previews::PreviewKey;
using app::previews::text_key;

// Thirty-two bytes all set to value. Each call makes a new allocation, so two calls with the same
// value still give different image keys.
std::shared_ptr<const std::vector<std::uint8_t>> bytes(std::uint8_t value) {
    return std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(32, value));
}

model::Layer bubble(std::string text) {
    model::Layer layer;
    layer.id = 4;
    layer.width = 200.0f;
    layer.height = 80.0f;
    layer.kind = model::Text{std::move(text), {20, 20, 20, 255}, 28.0f, true, {}};
    return layer;
}

// 0.0 and -0.0 compare equal as floats but differ in their bits, so their keys differ. NaN never
// equals itself as a float, yet keys with the same NaN bits are equal.
TEST(PreviewKey, ComparesFloatsBitForBit) {
    const auto image = bytes(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<model::Point> zero{{0.0f, 0.0f}};
    const std::vector<model::Point> minus_zero{{-0.0f, 0.0f}};
    const std::vector<model::Point> not_a_number{{nan, 0.0f}};
    EXPECT_NE(image_key(0, 1, image, zero, 64), image_key(0, 1, image, minus_zero, 64));
    EXPECT_EQ(image_key(0, 1, image, not_a_number, 64), image_key(0, 1, image, not_a_number, 64));
    EXPECT_NE(text_key(0, bubble("Hi"), 0.0f), text_key(0, bubble("Hi"), -0.0f));
    EXPECT_EQ(text_key(0, bubble("Hi"), nan), text_key(0, bubble("Hi"), nan));
}

// Each of the last five keys changes exactly one input of base: the generation, the second
// argument, the bytes' allocation, the edge, or detail_key in place of image_key. A set size of 6
// proves all six keys are distinct.
TEST(PreviewKey, GenerationKindAndEveryFieldTellKeysApart) {
    const auto image = bytes(1);
    const PreviewKey base = image_key(3, 1, image, {}, 64);
    const std::set<PreviewKey> keys{base,
                                    image_key(4, 1, image, {}, 64),
                                    image_key(3, 2, image, {}, 64),
                                    image_key(3, 1, bytes(1), {}, 64),
                                    image_key(3, 1, image, {}, 128),
                                    app::previews::detail_key(3, 1, image, {0, 0, 4, 4}, 64)};
    EXPECT_EQ(keys.size(), 6u);
    EXPECT_EQ(base, image_key(3, 1, image, {}, 64));
}

// The id, name, x, lock and preset do not reach the key. Opacity and the text itself do.
TEST(PreviewKey, TextKeysIgnoreWhatDoesNotChangeThePicture) {
    model::Layer moved = bubble("Hello");
    moved.id = 99;
    moved.name = "Renamed";
    moved.x = 400.0f;
    moved.locked = true;
    std::get<model::Text>(moved.kind).style.preset_id = 12;
    EXPECT_EQ(text_key(0, moved, 1.0f), text_key(0, bubble("Hello"), 1.0f));

    model::Layer faded = bubble("Hello");
    faded.opacity = 0.5f;
    EXPECT_NE(text_key(0, faded, 1.0f), text_key(0, bubble("Hello"), 1.0f));
    EXPECT_NE(text_key(0, bubble("Hello!"), 1.0f), text_key(0, bubble("Hello"), 1.0f));
}

TEST(PreviewKey, BytesFreedAndReplacedAreAnotherIdentity) {
    auto first = bytes(1);
    const PreviewKey old_key = image_key(0, 1, first, {}, 64);
    first.reset();
    // Allocations of the same size tend to land where the freed one was.
    std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> later;
    // Each of the eight new buffers, including any placed at the freed address, must give a key
    // other than old_key.
    for (int i = 0; i < 8; ++i) {
        later.push_back(bytes(1));
        EXPECT_NE(image_key(0, 1, later.back(), {}, 64), old_key);
    }
}

}  // namespace
