/*
 * Checks paste_image, which reads an RGBA bitmap from the image clipboard service and stores it as
 * PNG bytes in a new asset named Pasted image. The asset is then filed like any other import. A
 * fake clipboard holds either an image or a failure and counts its reads. Every refusal shows the
 * same hint followed by a reason: oversized or malformed pixels, the clipboard's own failure, or
 * no clipboard service at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "app/import_images/paste_image.hpp"
#include "compositor/decode_image.hpp"
#include "model/new_story.hpp"

namespace {

// The trailing space separates the hint from the reason appended after it.
const std::string paste_hint = "Copy an image in your other app, then paste here. ";

class PasteImage : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Paste", 800, 1600);
        state_.start_screen = false;
        state_.image_clipboard = clipboard_;
    }

    // Replaces the fake clipboard's content with an image of the given size and raw pixel bytes.
    void hold(std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t> pixels) {
        clipboard_->content = platform::ClipboardImage{width, height, std::move(pixels)};
    }

    std::shared_ptr<test_support::FakeImageClipboard> clipboard_ =
        std::make_shared<test_support::FakeImageClipboard>();
    app::AppState state_;
};

TEST_F(PasteImage, TheClipboardImageIsStoredAsAPngAndPlaced) {
    const compositor::RgbaBitmap copied = test_support::patterned_bitmap(12, 7);
    hold(copied.width, copied.height, copied.pixels);
    app::import_images::paste_image(state_, model::Point{50.0f, 60.0f});

    ASSERT_FALSE(state_.error_message) << *state_.error_message;
    ASSERT_EQ(state_.story.assets.size(), 1u);
    const model::Asset& asset = state_.story.assets[0];
    EXPECT_EQ(asset.name, "Pasted image");
    // Decoding the stored PNG gives back exactly the copied pixels.
    EXPECT_EQ(compositor::decode_image(*state_.image_store.at(asset.id)).value(), copied);
    ASSERT_EQ(state_.story.chapters[0].layers.size(), 1u);
    EXPECT_EQ(state_.story.chapters[0].layers[0].x, 50.0f);
    EXPECT_EQ(state_.status, "Imported Pasted image");
    // The clipboard is read once per paste.
    EXPECT_EQ(clipboard_->reads, 1);
}

TEST_F(PasteImage, OnTheCharactersTabWithNoCharacterItBecomesACharacterAndIsNotPlaced) {
    state_.library_tab = app::LibraryTab::Characters;
    // 2 by 2 pixels at 4 bytes each is 16 bytes of a light grey.
    hold(2, 2, std::vector<std::uint8_t>(16, 200));
    app::import_images::paste_image(state_, std::nullopt);
    ASSERT_EQ(state_.story.assets.size(), 1u);
    EXPECT_EQ(state_.story.assets[0].kind, model::AssetKind::Character);
    EXPECT_EQ(state_.selected_asset, state_.story.assets[0].id);
    EXPECT_TRUE(state_.story.chapters[0].layers.empty());
}

TEST_F(PasteImage, ClipboardProblemsAreExplained) {
    // A side above 16,384 is too large, and so is a pixel count above 16,384 times 2,441, which is
    // 39,993,344. Sizes that pass still need width times height times 4 bytes: 3 by 3 needs 36 but
    // gets 35.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        std::size_t pixel_bytes;
        const char* reason;
    } cases[] = {
        {16'385, 1, 0, "Clipboard image is too large."},
        {1, 16'385, 0, "Clipboard image is too large."},
        {16'384, 2'442, 0, "Clipboard image is too large."},  // 40,009,728 pixels
        {16'384, 2'441, 0, "Invalid clipboard image"},        // the size passes; the pixels are missing
        {3, 3, 35, "Invalid clipboard image"},
    };
    for (const auto& c : cases) {
        hold(c.width, c.height, std::vector<std::uint8_t>(c.pixel_bytes));
        app::import_images::paste_image(state_, std::nullopt);
        EXPECT_EQ(state_.error_message, paste_hint + c.reason) << c.width << " x " << c.height;
    }

    // A failure reported by the clipboard is shown after the hint. None of the cases above added
    // an asset or an undo entry.
    clipboard_->content = std::unexpected(platform::ClipboardFailure{"The clipboard holds no image"});
    app::import_images::paste_image(state_, std::nullopt);
    EXPECT_EQ(state_.error_message, paste_hint + "The clipboard holds no image");
    EXPECT_TRUE(state_.story.assets.empty());
    EXPECT_TRUE(state_.undo.empty());
}

TEST_F(PasteImage, WithoutAClipboardServiceThereIsNothingToPaste) {
    // With the clipboard service removed, paste reports the hint and a missing clipboard.
    state_.image_clipboard.reset();
    app::import_images::paste_image(state_, std::nullopt);
    EXPECT_EQ(state_.error_message, paste_hint + "No clipboard is available");
}

}  // namespace
