/*
 * Checks copying an asset, or an image layer's cutout, to the image clipboard. The fixture encodes
 * a 10 x 4 bitmap as PNG into the image store under `asset_id` and points the state at a fake
 * clipboard that records what it receives. `clipboard_bitmap()` turns that record back into a
 * bitmap for comparison. Missing assets and refused writes are expected to end up in
 * `error_message` with a prefix naming the action.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/clipboard/copy_image.hpp"
#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "compositor/encode_image.hpp"

namespace {

constexpr std::uint64_t asset_id = 70;

class CopyImage : public ::testing::Test {
protected:
    void SetUp() override {
        state_.image_clipboard = clipboard_;
        // Every pixel is one colour except the bottom-right corner, so crops and alpha scaling can
        // be traced to that one pixel.
        source_ = compositor::RgbaBitmap::filled(10, 4, {200, 100, 50, 255});
        source_.set(9, 3, {10, 20, 30, 40});
        state_.image_store[asset_id] =
            std::make_shared<const std::vector<std::uint8_t>>(compositor::encode_png(source_).value());
    }

    static model::Layer image_layer() { return test_support::image_layer(5, asset_id); }

    compositor::RgbaBitmap clipboard_bitmap() const {
        // `value()` throws if nothing was written, so a copy that never reached the clipboard
        // fails the test here.
        const auto& image = clipboard_->content.value();
        return {image.width, image.height, image.pixels};
    }

    std::shared_ptr<test_support::FakeImageClipboard> clipboard_ =
        std::make_shared<test_support::FakeImageClipboard>();
    app::AppState state_;
    compositor::RgbaBitmap source_;
};

TEST_F(CopyImage, AnAssetGoesToTheClipboardDecoded) {
    app::clipboard::copy_asset_image(state_, asset_id);
    EXPECT_EQ(clipboard_bitmap(), source_);
    EXPECT_EQ(state_.status, "Image copied");
    EXPECT_FALSE(state_.error_message);
}

TEST_F(CopyImage, FailuresNameWhatWentWrong) {
    // Asset 999 is absent from the store, and the cutout below refers to the same id through the
    // layer.
    app::clipboard::copy_asset_image(state_, 999);
    EXPECT_EQ(state_.error_message, "Could not copy image: Image not found");
    model::Layer missing = image_layer();
    std::get<model::Image>(missing.kind).asset_id = 999;
    app::clipboard::copy_cutout(state_, missing);
    EXPECT_EQ(state_.error_message, "Could not copy cutout: Image not found");

    // From here the fake rejects every write with this message, which must appear after the
    // action's prefix.
    clipboard_->refuse_writes = platform::ClipboardFailure{"The display went away"};
    app::clipboard::copy_asset_image(state_, asset_id);
    EXPECT_EQ(state_.error_message, "Could not copy image: The display went away");
    app::clipboard::copy_cutout(state_, image_layer());
    EXPECT_EQ(state_.error_message, "Could not copy cutout: The display went away");
    // No failed copy leaves a success status behind.
    EXPECT_EQ(state_.status, "");
}

TEST_F(CopyImage, TheCutoutKeepsItsColoursAndScalesAlphaByTheOpacity) {
    model::Layer layer = image_layer();
    layer.opacity = 0.5f;
    app::clipboard::copy_cutout(state_, layer);
    EXPECT_EQ(state_.status, "Cutout copied with transparency. Paste it into your image app.");
    const compositor::RgbaBitmap copied = clipboard_bitmap();
    // Alpha is scaled by the opacity: 255 * 0.5 = 127.5 lands on 127 and 40 * 0.5 = 20, while the
    // colour channels stay unchanged.
    EXPECT_EQ(copied.at(0, 0), (model::Rgba{200, 100, 50, 127}));
    EXPECT_EQ(copied.at(9, 3), (model::Rgba{10, 20, 30, 20}));
}

TEST_F(CopyImage, TheLassoHidesWhatLiesOutside) {
    model::Layer layer = image_layer();
    // The left half of the image.
    std::get<model::Image>(layer.kind).mask = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
    const auto cutout = app::clipboard::cutout_bitmap(state_.image_store, layer).value();
    EXPECT_EQ(cutout.at(1, 1).a, 255);
    // Column 8 lies right of the mask's edge at 5.
    EXPECT_EQ(cutout.at(8, 1).a, 0);
    EXPECT_EQ(cutout.at(8, 1).r, 200);  // straight alpha: the colour stays
}

TEST_F(CopyImage, TheCropTakesWholePixelsAtTheSourcesScale) {
    const struct {
        model::SourceRect rect;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, 10, 4},
        {{0.25f, 0.5f, 0.5f, 0.5f}, 6, 2},    // left 2, right ceil(7.5) = 8
        {{-0.5f, 0.0f, 1.0f, 1.0f}, 5, 4},    // negative edges become 0
        {{0.9f, 0.9f, 0.5f, 0.5f}, 1, 1},     // cut at the image's edge
        {{0.5f, 0.0f, -0.2f, 1.0f}, 0, 0},    // an inverted crop keeps nothing
    };
    for (const auto& c : cases) {
        model::Layer layer = image_layer();
        std::get<model::Image>(layer.kind).source_rect = c.rect;
        const auto cutout = app::clipboard::cutout_bitmap(state_.image_store, layer).value();
        EXPECT_EQ(cutout.width, c.width) << c.rect.x << ", " << c.rect.width;
        EXPECT_EQ(cutout.height, c.height) << c.rect.y << ", " << c.rect.height;
    }
    model::Layer corner = image_layer();
    // Columns 9 to 10 and rows 3 to 4 leave exactly the distinct corner pixel (9, 3).
    std::get<model::Image>(corner.kind).source_rect = model::SourceRect{0.9f, 0.75f, 0.1f, 0.25f};
    EXPECT_EQ(app::clipboard::cutout_bitmap(state_.image_store, corner).value().at(0, 0),
              (model::Rgba{10, 20, 30, 40}));
}

}  // namespace
