/*
 * Checks importing image files from disk through the multi-file dialog and through the single-file
 * import used for drops. A fixture gives the state an 800 by 1600 story, a fake dialog that
 * replays queued answers and records requests, and a temporary folder to write files into. Tests
 * cover the dialog's filter, per-file success and failure, and the 64 MiB limit checked from the
 * size before reading. They also cover the system's wording for unreadable files and placement at
 * a drop point.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "app/history/history.hpp"
#include "app/import_images/import_files.hpp"
#include "model/new_story.hpp"
#include "support/temp_dir.hpp"

namespace {

class ImportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Imports", 800, 1600);
        state_.start_screen = false;
        // The state and dialogs_ share one fake, so tests queue answers and read requests through
        // dialogs_.
        state_.file_dialogs = dialogs_;
    }

    // Writes the bytes to a file of that name in the temporary folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    test_support::TempDir folder_;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs_ = std::make_shared<test_support::FakeFileDialogs>();
    app::AppState state_;
};

TEST_F(ImportFiles, TheDialogImportsEveryChosenFileAndReportsTheLastFailure) {
    const auto first = write("cat.png", test_support::png_bytes(8, 8));
    const auto second = write("notes.txt", {'h', 'i'});
    const auto third = write("dog.png", test_support::png_bytes(4, 6));
    // One answer of three paths; the text file in the middle fails to decode but does not stop the
    // third.
    dialogs_->open_many_answers.push_back({first, second, third});
    app::import_images::import_images_dialog(state_);

    ASSERT_EQ(dialogs_->open_requests.size(), 1u);
    const platform::OpenDialog& asked = dialogs_->open_requests[0];
    EXPECT_EQ(asked.title, "");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].name, "Images");
    EXPECT_EQ(asked.filters[0].extensions, (std::vector<std::string>{"png", "jpg", "jpeg", "webp"}));

    // Only decodable files become assets, in the order chosen. error_message keeps the failure and
    // status the last success, and nothing is placed from the dialog.
    ASSERT_EQ(state_.story.assets.size(), 2u);
    EXPECT_EQ(state_.story.assets[0].name, "cat.png");
    EXPECT_EQ(state_.story.assets[1].name, "dog.png");
    EXPECT_EQ(state_.error_message, "Could not decode image: Use a PNG, JPEG, or WebP image");
    EXPECT_EQ(state_.status, "Imported dog.png");
    EXPECT_TRUE(state_.story.chapters[0].layers.empty());

    // One undo removes only dog.png, so each imported file had its own undo step.
    app::history::undo(state_);
    ASSERT_EQ(state_.story.assets.size(), 1u);
    EXPECT_EQ(state_.story.assets[0].name, "cat.png");
}

TEST_F(ImportFiles, ACancelledDialogImportsNothing) {
    // No answer is queued, so the fake dialog returns as if cancelled.
    app::import_images::import_images_dialog(state_);
    EXPECT_TRUE(state_.story.assets.empty());
    EXPECT_FALSE(state_.error_message);
    EXPECT_EQ(state_.status, "");
}

TEST_F(ImportFiles, TheSizeLimitIsCheckedBeforeTheFileIsRead) {
    // Sparse files: the limit is decided from the size alone.
    const auto at_limit = folder_ / "at limit.png";
    std::ofstream(at_limit).close();
    std::filesystem::resize_file(at_limit, 67'108'864);
    // Exactly 64 MiB passes the size check and is read, then fails decoding because it holds only
    // zeros.
    app::import_images::import_image_file(state_, at_limit, false, std::nullopt);
    EXPECT_EQ(state_.error_message, "Could not decode image: Use a PNG, JPEG, or WebP image");

    const auto over = folder_ / "over.png";
    std::ofstream(over).close();
    std::filesystem::resize_file(over, 67'108'865);
    // One byte over is refused with the import message before reading, and no asset is added.
    app::import_images::import_image_file(state_, over, false, std::nullopt);
    EXPECT_EQ(state_.error_message, "Could not import image: Image exceeds the 64 MB import limit.");
    EXPECT_TRUE(state_.story.assets.empty());
}

TEST_F(ImportFiles, AFileThatCannotBeReadIsReportedWithTheSystemsWords) {
    // The message ends with the operating system's own text for a missing file.
    app::import_images::import_image_file(state_, folder_ / "missing.png", false, std::nullopt);
    EXPECT_EQ(state_.error_message, "Could not import image: No such file or directory");
}

TEST_F(ImportFiles, ADroppedFileIsPlacedAtTheDropPoint) {
    const auto path = write("drop.png", test_support::png_bytes(10, 10));
    // Placed as asked, with the layer's top-left at the drop point 30,40.
    app::import_images::import_image_file(state_, path, true, model::Point{30.0f, 40.0f});
    ASSERT_EQ(state_.story.chapters[0].layers.size(), 1u);
    EXPECT_EQ(state_.story.chapters[0].layers[0].x, 30.0f);
    EXPECT_EQ(state_.story.chapters[0].layers[0].y, 40.0f);
    EXPECT_EQ(state_.status, "Imported drop.png");
}

}  // namespace
