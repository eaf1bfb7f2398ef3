/*
 * Tests the export flow: picking a folder through fake dialogs, running the export as a job in the
 * app's single background slot, and turning the worker's reply into status text and a stored
 * result. The fixture pins the wall clock so the time-stamped folder name is known in advance.
 * reply() feeds a ready-made summary through a fresh channel and polls once, standing in for a
 * finished worker.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/fake_platform.hpp"
#include "app/file_test_support.hpp"
#include "app/story_file/export_job.hpp"
#include "model/new_story.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace std::chrono_literals;

// 2023-11-14 22:13:20.123456 UTC.
const platform::WallTime export_time = platform::WallTime{} + 1'700'000'000'123'456us;

class ExportJob : public ::testing::Test {
protected:
    void SetUp() override {
        state_.story = model::new_story("Export", 200, 400);
        state_.start_screen = false;
        state_.file_dialogs = dialogs_;
        state_.clocks.wall = [] { return export_time; };
        state_.export_settings.profile = exporter::ExportProfile::OriginalWidth;
        state_.export_window_open = true;
    }

    void reply(exporter::ExportReply summary) {
        auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
        state_.background_job = std::move(receiver);
        ASSERT_TRUE(sender.try_send(std::move(summary)));
        app::story_file::poll_background_job(state_, gui_);
    }

    test_support::TempDir folder_;
    std::shared_ptr<test_support::FakeFileDialogs> dialogs_ = std::make_shared<test_support::FakeFileDialogs>();
    app::AppState state_;
    platform::GuiContext gui_;
};

TEST(ExportFolderName, IsTheUnixTimeInWholeMilliseconds) {
    // 1,700,000,000,123,456 µs truncates to 1,700,000,000,123 ms, and 999 µs truncates to 0; a
    // time before the epoch yields no name at all.
    EXPECT_EQ(app::story_file::export_folder_name(export_time).value(), "Inkvale-export-1700000000123");
    EXPECT_EQ(app::story_file::export_folder_name(platform::WallTime{} + 999us).value(), "Inkvale-export-0");
    EXPECT_FALSE(app::story_file::export_folder_name(platform::WallTime{} - 1ms));
}

TEST_F(ExportJob, WritesTheActiveChapterIntoANewTimeStampedFolder) {
    dialogs_->folder_answers.push_back(folder_.path());
    // With a folder queued, start_export closes the export window, asks once for a folder and
    // marks the app busy before the worker runs.
    app::story_file::start_export(state_);
    EXPECT_FALSE(state_.export_window_open);
    EXPECT_EQ(dialogs_->folder_titles, std::vector<std::string>{"Choose export folder"});
    EXPECT_EQ(state_.busy_text, "Exporting comic slices…");
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));

    ASSERT_FALSE(state_.error_message) << *state_.error_message;
    // The folder name comes from the pinned clock, as in the ExportFolderName test.
    const auto exported = folder_ / "Inkvale-export-1700000000123";
    EXPECT_TRUE(std::filesystem::exists(exported / "chapter-00001.png"));
    EXPECT_TRUE(std::filesystem::exists(exported / "export-report.txt"));
    ASSERT_TRUE(state_.last_export);
    EXPECT_EQ(state_.last_export->files.size(), 1u);
    EXPECT_TRUE(state_.status.starts_with("Exported 1 PNG slices · ")) << state_.status;
}

TEST_F(ExportJob, AnExistingFolderOfThatNameIsAnError) {
    std::filesystem::create_directory(folder_ / "Inkvale-export-1700000000123");
    dialogs_->folder_answers.push_back(folder_.path());
    app::story_file::start_export(state_);
    ASSERT_TRUE(test_support::finish_background_job(state_, gui_));
    // The export creates its folder rather than reusing one, so a folder already there is reported
    // with the system's error text and no result is kept.
    EXPECT_EQ(state_.error_message, "Cannot create export directory: File exists");
    EXPECT_FALSE(state_.last_export);
}

TEST_F(ExportJob, NothingStartsWhenCancelledOrWhileTheSlotIsTaken) {
    // No folder answer is queued, so the dialog counts as cancelled and no job starts.
    app::story_file::start_export(state_);
    EXPECT_FALSE(state_.background_job);
    EXPECT_EQ(dialogs_->folder_titles.size(), 1u);

    auto [sender, receiver] = base::channel<app::story_file::BackgroundMessage>();
    state_.background_job = std::move(receiver);
    state_.export_window_open = true;
    dialogs_->folder_answers.push_back(folder_.path());
    // With the slot already taken the export window still closes, but no folder dialog is shown.
    app::story_file::start_export(state_);
    EXPECT_FALSE(state_.export_window_open);
    EXPECT_EQ(dialogs_->folder_titles.size(), 1u);
}

TEST_F(ExportJob, TheStatusLineSumsUpTheExport) {
    const struct {
        std::size_t files;
        std::uint64_t bytes;
        exporter::ExportFormat format;
        bool no_warnings;
        const char* status;
    } cases[] = {
        {12, 3'412'345, exporter::ExportFormat::Png, true, "Exported 12 PNG slices · 3.4 MB"},
        {3, 950'000, exporter::ExportFormat::Jpeg, false, "Exported 3 JPEG slices · 0.9 MB · Check export warnings"},
        {1, 0, exporter::ExportFormat::Png, true, "Exported 1 PNG slices · 0.0 MB"},
    };
    // Sizes are shown in millions of bytes with one decimal (3,412,345 as 3.4 MB), the word PNG or
    // JPEG follows the format, and warnings add a trailing notice. Each reply also frees the slot,
    // so the next case can take it again.
    for (const auto& c : cases) {
        exporter::ExportReply summary;
        summary.files.resize(c.files);
        summary.total_bytes = c.bytes;
        summary.format = c.format;
        summary.no_warnings = c.no_warnings;
        if (!c.no_warnings) summary.warnings = {"Slice 2 is over the size limit"};
        reply(summary);
        EXPECT_EQ(state_.status, c.status);
        EXPECT_EQ(state_.last_export, summary);
        EXPECT_FALSE(state_.background_job);
    }
}

}  // namespace
