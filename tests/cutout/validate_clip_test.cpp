/*
 * Tests cutout::validate_clip on a clip made from an empty 100 x 101 mask. Each case makes one
 * change and expects the message of the first failing check. Mask validity is checked first, then
 * the mask's size against the image, then the edge settings, then the backing settings.
 * backing_is_valid is then tested alone, with each field just past its limit.
 */
#include "cutout/validate_clip.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "clipping/mask_checks.hpp"

namespace {

// Wraps an all-clear mask in a shared pointer with default edge settings. value() assumes
// empty_mask succeeds for these sizes.
model::ImageClip clip_of(std::uint32_t width, std::uint32_t height) {
    return {std::make_shared<const model::SelectionMask>(clipping::empty_mask(width, height).value()), {}};
}

struct Case {
    const char* name;
    // Runs on a fresh clip for each case, so changes never carry over between cases.
    std::function<void(model::ImageClip&)> change;
    const char* error;  // nullptr: valid
};

TEST(ValidateClip, ChecksMaskThenSizeThenEdgeThenBacking) {
    const Case cases[] = {
        {"defaults", [](model::ImageClip&) {}, nullptr},
        {"limits inclusive",
         [](model::ImageClip& c) {
             c.edge.width = 512;
             c.edge.dot_scale = 128;
             // Every upper limit is accepted: edge width 512, dot scale 128, reach 512, softness
             // 100, gaps 128.
             c.edge.backing = {true, {1, 2, 3, 4}, 512, 100, 128};
         },
         nullptr},
        {"dot scale 2", [](model::ImageClip& c) { c.edge.dot_scale = 2; }, nullptr},
        {"no mask", [](model::ImageClip& c) { c.selection = nullptr; }, "Invalid selection data"},
        {"bad padding",
         [](model::ImageClip& c) {
             // 10,100 pixels: 158 words, 52 bits used in the last.
             model::SelectionMask mask{100, 101, std::vector<std::uint64_t>(158, 0)};
             // 10,100 bits fill 157 words plus 52 bits. Setting bit 52 of the last word dirties
             // only the padding past the image.
             mask.bits.back() = std::uint64_t{1} << 52;
             c.selection = std::make_shared<const model::SelectionMask>(mask);
         },
         "Invalid selection padding"},
        {"bad word count",
         [](model::ImageClip& c) {
             // A single word cannot hold 100 x 100 bits, which need 157 words, so the data is
             // refused.
             c.selection = std::make_shared<const model::SelectionMask>(model::SelectionMask{100, 100, {0}});
         },
         "Invalid selection data"},
        {"mask before size",
         [](model::ImageClip& c) {
             // A mask of zero width fails on its own dimensions before it is compared with the
             // image size.
             c.selection = std::make_shared<const model::SelectionMask>(model::SelectionMask{0, 100, {}});
         },
         "Invalid selection dimensions"},
        {"size differs",
         [](model::ImageClip& c) {
             c.selection = clip_of(100, 100).selection;
             // A 100 x 100 mask against the 100 x 101 image: the size mismatch wins over the edge
             // width of 600, so size is checked before edge settings.
             c.edge.width = 600;
         },
         "Selection does not match original image dimensions"},
        {"edge width 513", [](model::ImageClip& c) { c.edge.width = 513; }, "Invalid selection edge settings"},
        {"dot scale 1", [](model::ImageClip& c) { c.edge.dot_scale = 1; }, "Invalid selection edge settings"},
        {"dot scale 129",
         [](model::ImageClip& c) {
             c.edge.dot_scale = 129;
             // With both dot scale and gaps out of range the edge error wins, so edge settings
             // come before backing.
             c.edge.backing.gaps = 129;
         },
         "Invalid selection edge settings"},
        {"gaps 129", [](model::ImageClip& c) { c.edge.backing.gaps = 129; }, "Invalid cutout backing settings"},
        {"softness 101", [](model::ImageClip& c) { c.edge.backing.softness = 101; }, "Invalid cutout backing settings"},
        {"reach 513", [](model::ImageClip& c) { c.edge.backing.reach = 513; }, "Invalid cutout backing settings"},
        {"checked while disabled",
         [](model::ImageClip& c) {
             // Backing limits hold even while the backing is disabled.
             c.edge.backing.enabled = false;
             c.edge.backing.reach = 513;
         },
         "Invalid cutout backing settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::ImageClip clip = clip_of(100, 101);
        c.change(clip);
        const auto result = cutout::validate_clip(clip, 100, 101);
        if (c.error == nullptr) {
            EXPECT_TRUE(result.has_value());
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().message(), c.error);
        }
    }
}

// The default settings pass, and so do all limits at once. Each case below puts exactly one field
// one past its limit.
TEST(BackingIsValid, RefusesEachFieldBeyondItsLimit) {
    EXPECT_TRUE(cutout::backing_is_valid({}).has_value());
    EXPECT_TRUE(cutout::backing_is_valid({false, {}, 512, 100, 128}).has_value());
    for (const model::BackingSettings& backing :
         {model::BackingSettings{false, {}, 513, 100, 128}, model::BackingSettings{false, {}, 512, 101, 128},
          model::BackingSettings{false, {}, 512, 100, 129}}) {
        const auto result = cutout::backing_is_valid(backing);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message(), "Invalid cutout backing settings");
    }
}

}  // namespace
