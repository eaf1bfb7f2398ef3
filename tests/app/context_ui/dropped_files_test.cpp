/*
 * Tests opening story files and importing images that are dropped on the window. is_story_file is
 * checked on its own. The DroppedFiles fixture writes a PNG and a story archive titled Dropped
 * into a temporary folder for each process. drop() moves the pointer, queues the path as dropped
 * input and runs one app frame, and each test then reads the story and state. The outcome depends
 * on the start screen, the library tab, the settings page and where on the canvas the file lands.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/app_driver.hpp"
#include "app/context_ui/dropped_files.hpp"
#include "compositor/encode_image.hpp"
#include "model/new_story.hpp"
#include "model/sample_story.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;

// Only the last extension counts and its case is ignored, so "a.inkv.png" is not a story file, and
// neither is "inkv", which has no dot.
TEST(StoryFileDrop, TheExtensionIsComparedWithoutAsciiCase) {
    EXPECT_TRUE(app::context_ui::is_story_file("a.inkv"));
    EXPECT_TRUE(app::context_ui::is_story_file("/x/a.INKV"));
    EXPECT_TRUE(app::context_ui::is_story_file("a.InKv"));
    EXPECT_FALSE(app::context_ui::is_story_file("a.inkv.png"));
    EXPECT_FALSE(app::context_ui::is_story_file("a.inkvx"));
    EXPECT_FALSE(app::context_ui::is_story_file("inkv"));
    EXPECT_FALSE(app::context_ui::is_story_file("a.png"));
}

class DroppedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing a folder.
        folder_ = fs::temp_directory_path() / ("inkvale-drops-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        state_ = driver_.plain_state();
        state_->story = model::sample_story();
        state_->start_screen = false;

        const auto bitmap = compositor::RgbaBitmap::filled(40, 20, {200, 100, 50, 255});
        const auto png = compositor::encode_png(bitmap);
        ASSERT_TRUE(png);
        std::ofstream(folder_ / "a.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        // The upper-case extension also exercises the case-insensitive check on the drop path.
        ASSERT_TRUE(::story_file::write_story_archive(folder_ / "a.INKV", model::new_story("Dropped", 800, 6400), {}));
    }
    void TearDown() override { fs::remove_all(folder_); }

    void drop(const fs::path& path, ImVec2 at) {
        driver_.harness.move_pointer(at);
        driver_.harness.pending_input().dropped_paths.push_back(path);
        // One frame is enough for the queued drop to be handled.
        driver_.frame(*state_);
    }
    std::size_t image_layers() const {
        std::size_t count = 0;
        for (const auto& layer : state_->story.chapters[0].layers) {
            if (std::holds_alternative<model::Image>(layer.kind)) ++count;
        }
        return count;
    }

    fs::path folder_;
    test_support::AppDriver driver_;
    std::unique_ptr<app::AppState> state_;
};

TEST_F(DroppedFiles, AStoryOpensAlsoFromTheStartScreen) {
    state_->start_screen = true;
    // The test clears dirty before it drops the story on the start screen.
    state_->dirty = false;
    drop(folder_ / "a.INKV", {400, 300});
    EXPECT_EQ(state_->story.title, "Dropped");
    EXPECT_FALSE(state_->start_screen);
}

TEST_F(DroppedFiles, AnImageOnTheStartScreenIsIgnored) {
    state_->start_screen = true;
    const std::size_t assets = state_->story.assets.size();
    drop(folder_ / "a.png", {400, 300});
    EXPECT_EQ(state_->story.assets.size(), assets);
}

TEST_F(DroppedFiles, AnImageOnThePageLandsAtTheDropPoint) {
    // After these frames, canvas_page_rect and zoom describe the placed page, and the drop point
    // is derived from them.
    driver_.frames(*state_, 2);  // the canvas places the page (its scroll bar settles a frame late)
    const app::ScreenRect page = state_->canvas_page_rect;
    const float zoom = state_->canvas_view.zoom;
    ASSERT_FALSE(page.is_empty());
    const std::size_t layers = image_layers();
    // The screen point is the page origin plus the chapter point times zoom, so the drop lands at
    // chapter (200, 400) at any zoom, and the new layer must cover that point.
    drop(folder_ / "a.png", {page.min_x + 200.0f * zoom, page.min_y + 400.0f * zoom});  // chapter point (200, 400)
    ASSERT_EQ(image_layers(), layers + 1);
    const model::Layer& placed = state_->story.chapters[0].layers.back();
    EXPECT_LE(placed.x, 200.0f);
    EXPECT_GE(placed.x + placed.width, 200.0f);
    EXPECT_LE(placed.y, 400.0f);
    EXPECT_GE(placed.y + placed.height, 400.0f);
}

TEST_F(DroppedFiles, OnTheCharactersTabAnImageIsNotPlaced) {
    state_->library_tab = app::LibraryTab::Characters;
    // No frames run here, so the page rect and zoom are set by hand.
    state_->canvas_page_rect = app::screen_rect(0.0f, 0.0f, 1280.0f, 760.0f);
    state_->canvas_view.zoom = 1.0f;
    const std::size_t layers = image_layers();
    const std::size_t assets = state_->story.assets.size();
    drop(folder_ / "a.png", {400.0f, 300.0f});
    EXPECT_EQ(image_layers(), layers);
    // The image still becomes a library asset even though no layer is placed.
    EXPECT_GT(state_->story.assets.size(), assets);
}

TEST_F(DroppedFiles, NothingIsTakenWhileADialogOrTheSettingsPageIsOpen) {
    state_->settings_open = true;
    const std::size_t assets = state_->story.assets.size();
    drop(folder_ / "a.png", {400, 300});
    EXPECT_EQ(state_->story.assets.size(), assets);
}

}  // namespace
