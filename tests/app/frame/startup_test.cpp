/*
 * Tests what the app driver's create makes of argument lists: the untitled start-up defaults,
 * --demo, opening the first non-dash argument, the error when that file fails to open, and
 * settings files that are not regular files. SetUp points every data and config variable at a
 * fresh folder named after the process and the test, and TearDown removes that folder again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app/app_driver.hpp"
#include "app/app_state.hpp"
#include "app/appearance/preferences.hpp"
#include "model/new_story.hpp"
#include "story_file/story_archive.hpp"

namespace {

namespace fs = std::filesystem;

// Every folder the program reads from the environment points into a fresh
// temporary folder, so no test touches the user's recovery copies or settings.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep concurrent runs and separate tests from sharing a folder.
        // Removing it first clears anything a crashed run left behind.
        root_ = fs::temp_directory_path() / ("inkvale-startup-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The third argument, 1, overwrites values already set, so the real folders are never
        // reached.
        for (const char* name : {"LOCALAPPDATA", "APPDATA", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
            ::setenv(name, root_.c_str(), 1);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path write_story(const std::string& name, const std::string& title) {
        const fs::path path = root_ / name;
        // Writes a new 800 x 6400 story with the given title. A failed write is reported but the
        // path is still returned.
        EXPECT_TRUE(story_file::write_story_archive(path, model::new_story(title, 800, 6400), {}));
        return path;
    }

    fs::path root_;
    test_support::AppDriver driver_;
};

// A settings file that is no regular file never holds start-up (a named pipe
// would block its open, /dev/zero never ends): the defaults are in force.
TEST_F(StartupTest, ASettingsFileThatIsNoRegularFileGivesTheDefaults) {
    // The test expects the program to read its settings from here once the folders are redirected.
    const fs::path settings = root_ / "Inkvale" / "settings.json";
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        const char* message;
    };
    // Every case yields the same status message, and the preferences fall back to their defaults
    // instead of start-up hanging.
    const Case cases[] = {
        {"named pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "Settings could not be loaded: Could not read app settings"},
        {"folder", [](const fs::path& path) { fs::create_directory(path); },
         "Settings could not be loaded: Could not read app settings"},
        {"endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         "Settings could not be loaded: Could not read app settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's pipe, folder or link before making the next one.
        fs::remove_all(root_ / "Inkvale");
        fs::create_directories(settings.parent_path());
        c.make(settings);
        const auto state = driver_.create({"inkvale"});
        EXPECT_EQ(state->preferences, app::appearance::Preferences{});
        EXPECT_EQ(state->status, c.message);
    }
}

TEST_F(StartupTest, WithoutArgumentsAnUntitledStoryWaitsOnTheStartScreen) {
    const auto state = driver_.create({"inkvale"});
    ASSERT_EQ(state->story.chapters.size(), 1u);
    EXPECT_EQ(state->story.title, "Untitled story");
    EXPECT_EQ(state->story.chapters[0].width, 1600u);
    EXPECT_EQ(state->story.chapters[0].height, 9600u);
    EXPECT_FALSE(state->dirty);
    EXPECT_TRUE(state->start_screen);
    EXPECT_FALSE(state->error_message);
    EXPECT_EQ(state->recovery_status, "Recovery copies every minute while editing");
    EXPECT_EQ(state->library_tab, app::LibraryTab::Chapters);
    EXPECT_EQ(state->active_tool, app::canvas::CanvasTool::Move);
    EXPECT_TRUE(state->canvas_view.fit);
    // Fit is on but the zoom is still 0, and the page rect is empty; an empty rect contains not
    // even the origin.
    EXPECT_EQ(state->canvas_view.zoom, 0.0f);
    EXPECT_TRUE(state->canvas_page_rect.is_empty());
    EXPECT_FALSE(state->canvas_page_rect.contains(0.0f, 0.0f));
    EXPECT_TRUE(state->script_column_shown);
    EXPECT_EQ(state->brush_size, 7.0f);
    EXPECT_EQ(state->brush_color, (model::Rgba{35, 38, 48, 255}));
    EXPECT_EQ(state->selection_tolerance, 28);
    EXPECT_EQ(state->export_settings.jpeg_quality, 90);
    EXPECT_EQ(state->preview_sample_text, "I thought you might be here.");
    EXPECT_EQ(state->quick_prompt_kind, characters::CharacterPromptKind::Turnaround);
    EXPECT_TRUE(state->startup_overlay);
    // The first recovery copy is due at once, at the driver's current time.
    EXPECT_EQ(state->recovery_due, driver_.time->monotonic);
}

TEST_F(StartupTest, DemoPreparesTheSampleStoryMarkedAsChanged) {
    const auto state = driver_.create({"inkvale", "--demo"});
    EXPECT_EQ(state->story.title, "After the rain");
    // The demo story counts as unsaved and skips the start screen.
    EXPECT_TRUE(state->dirty);
    EXPECT_FALSE(state->start_screen);
}

TEST_F(StartupTest, DemoAsTheProgramPathStillCounts) {
    // "--demo" is honoured even in the program-path slot.
    const auto state = driver_.create({"--demo"});
    EXPECT_EQ(state->story.title, "After the rain");
}

TEST_F(StartupTest, AStoryThatDoesNotOpenLeavesThePreparedOneAndShowsTheError) {
    // The missing file fails to open, so the demo story stays, still marked changed, and the error
    // begins with the stated prefix.
    const auto state = driver_.create({"inkvale", "--demo", (root_ / "missing.inkv").string()});
    EXPECT_EQ(state->story.title, "After the rain");
    EXPECT_TRUE(state->dirty);
    ASSERT_TRUE(state->error_message);
    EXPECT_TRUE(state->error_message->starts_with("Could not open the story: ")) << *state->error_message;
}

TEST_F(StartupTest, TheFirstArgumentNotBeginningWithADashIsOpenedAndLaterOnesIgnored) {
    const fs::path ok = write_story("ok.inkv", "Opened story");
    const fs::path other = write_story("other.inkv", "Other story");
    // "-x" is skipped for its dash, ok.inkv is opened, and both other.inkv and the later --demo
    // have no effect.
    const auto state = driver_.create({"inkvale", "-x", ok.string(), other.string(), "--demo"});
    EXPECT_EQ(state->story.title, "Opened story");
    EXPECT_FALSE(state->dirty);
    EXPECT_FALSE(state->start_screen);
    EXPECT_FALSE(state->error_message);
    // The opened file becomes the story's path, and it loads as unchanged.
    EXPECT_EQ(state->story_path, ok);
}

}  // namespace
